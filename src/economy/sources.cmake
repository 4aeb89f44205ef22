# Files of economy, listed by hand.
list(APPEND GAME_SOURCES
)
