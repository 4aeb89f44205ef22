# Files of platform/nav, listed by hand.
list(APPEND ENGINE_SOURCES
)
