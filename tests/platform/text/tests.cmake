# Tests of text: every language draws without missing glyphs, runs by coverage, Thai breaks, wrapping, the run cache.
reelstack_test(text_tests
  ${CMAKE_CURRENT_LIST_DIR}/../render/GoldenImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LanguageSamples.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextLayoutTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextRendererTest.cpp
)
