# Files of platform/services, listed by hand.
list(APPEND ENGINE_SOURCES
)
