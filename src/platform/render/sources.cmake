# Files of platform/render, listed by hand.
list(APPEND ENGINE_SOURCES
)
