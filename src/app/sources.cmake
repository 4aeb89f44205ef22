# The composition root: the start-up order of every manager. Launch, in the frame, runs these lists, so
# they go into the game library that every test program links.
target_sources(reelstack_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/LaunchSteps.cpp)
# The launcher: flag parsing and the run loops live in a small library so tests can drive them.
add_library(reelstack_app STATIC
  ${CMAKE_CURRENT_LIST_DIR}/LaunchOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AssetFolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Autoplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComponentTypes.cpp
)
target_link_libraries(reelstack_app PUBLIC reelstack_game reelstack_engine)
# --version prints the project's version, so it never drifts from CMakeLists.txt.
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/LaunchOptions.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             REELSTACK_VERSION="${PROJECT_VERSION}")
reelstack_warnings(reelstack_app)
reelstack_game_pch(reelstack_app)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/LaunchOptions.cpp PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  add_executable(reelstack ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  target_link_libraries(reelstack PRIVATE reelstack_app)
  reelstack_warnings(reelstack)
endif()
