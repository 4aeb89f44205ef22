# Files of frame, listed by hand.
list(APPEND GAME_SOURCES
)
