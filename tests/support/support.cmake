# What the tests share: the counting allocator (benches may use it too) and, with the tests, the
# booted-game harness, the whole-game reset and the message recorder.

# Its own library, linked only by the programs that count: it replaces the global operator new, and
# an archive that defines operator new would be pulled into every program linked against it.
add_library(reelstack_alloc_counter STATIC ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp)
target_include_directories(reelstack_alloc_counter PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
reelstack_warnings(reelstack_alloc_counter)

if(REELSTACK_TESTS)
  add_library(reelstack_test_support STATIC
    ${CMAKE_CURRENT_LIST_DIR}/GameReset.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestGame.cpp
  )
  target_include_directories(reelstack_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
  target_link_libraries(reelstack_test_support PUBLIC reelstack_app GTest::gtest)
  reelstack_warnings(reelstack_test_support)
endif()

# The small HTTP server the analytics tests and benches post to; cpp-httplib is a test package only.
if(REELSTACK_TESTS OR REELSTACK_BENCH)
  add_library(reelstack_test_http STATIC ${CMAKE_CURRENT_LIST_DIR}/TestHttpServer.cpp)
  target_include_directories(reelstack_test_http PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
  target_link_libraries(reelstack_test_http PUBLIC PkgConfig::HTTPLIB nlohmann_json::nlohmann_json Threads::Threads)
  reelstack_warnings(reelstack_test_http)
endif()
