# Tests of platform/audio.
reelstack_test(test_platform_audio ${CMAKE_CURRENT_LIST_DIR}/AudioTest.cpp)
