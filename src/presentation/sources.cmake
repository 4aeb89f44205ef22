# Files of presentation, listed by hand.
list(APPEND GAME_SOURCES
)
