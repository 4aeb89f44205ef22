# Files of platform/engine, listed by hand.
list(APPEND ENGINE_SOURCES
)
