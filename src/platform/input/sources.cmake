# Files of platform/input, listed by hand.
list(APPEND ENGINE_SOURCES
)
