# Files of data, listed by hand.
list(APPEND GAME_SOURCES
)
