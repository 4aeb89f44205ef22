# Files of platform/ui, listed by hand.
list(APPEND ENGINE_SOURCES
)
