# Files of platform/routine, listed by hand.
list(APPEND ENGINE_SOURCES
)
