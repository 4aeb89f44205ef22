# Files of publisher, listed by hand.
list(APPEND GAME_SOURCES
)
