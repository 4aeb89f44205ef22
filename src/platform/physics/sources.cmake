# Files of platform/physics, listed by hand.
list(APPEND ENGINE_SOURCES
)
