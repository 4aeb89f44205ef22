# Files of platform/tween, listed by hand.
list(APPEND ENGINE_SOURCES
)
