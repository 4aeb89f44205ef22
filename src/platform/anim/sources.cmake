# Files of platform/anim, listed by hand.
list(APPEND ENGINE_SOURCES
)
