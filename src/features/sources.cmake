# Files of features, listed by hand.
list(APPEND GAME_SOURCES
)
