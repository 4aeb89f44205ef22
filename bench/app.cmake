# Start-up of the game against the floor of the stack. bench_floor is the floor itself: SDL and GL alone,
# on the game's clock, and nothing else linked, so that it loads no library the floor does not need.
pkg_check_modules(FLOOR_SDL REQUIRED IMPORTED_TARGET sdl2)
add_executable(bench_floor ${CMAKE_CURRENT_LIST_DIR}/app/FloorMain.cpp
                           ${CMAKE_SOURCE_DIR}/src/platform/time/ProcessClock.cpp)
target_include_directories(bench_floor PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(bench_floor PRIVATE PkgConfig::FLOOR_SDL PkgConfig::EPOXY)
set_target_properties(bench_floor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
reelstack_warnings(bench_floor)
# Process start to the first frame and to the main screen, existing and new save, beside the floor.
reelstack_bench(bench_startup ${CMAKE_CURRENT_LIST_DIR}/app/StartupBench.cpp)
add_dependencies(bench_startup reelstack bench_floor)
target_compile_definitions(bench_startup PRIVATE REELSTACK_GAME_BINARY="$<TARGET_FILE:reelstack>"
                                                 REELSTACK_FLOOR_BINARY="$<TARGET_FILE:bench_floor>")
