# Files of platform/text, listed by hand.
list(APPEND ENGINE_SOURCES
)
