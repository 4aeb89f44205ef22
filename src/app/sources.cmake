# The executable: parses the launcher flags, boots the engine, runs the loop.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  add_executable(reelstack ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  target_link_libraries(reelstack PRIVATE reelstack_game reelstack_engine)
  reelstack_warnings(reelstack)
endif()
