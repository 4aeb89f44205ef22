# Files of platform/time, listed by hand.
list(APPEND ENGINE_SOURCES
)
