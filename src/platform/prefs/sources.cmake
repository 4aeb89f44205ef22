# Files of platform/prefs, listed by hand.
list(APPEND ENGINE_SOURCES
)
