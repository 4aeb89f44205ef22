# Files of ui, listed by hand.
list(APPEND GAME_SOURCES
)
