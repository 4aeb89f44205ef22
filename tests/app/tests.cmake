reelstack_test(test_app ${CMAKE_CURRENT_LIST_DIR}/LaunchOptionsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/SaveProblemTextTest.cpp)
target_link_libraries(test_app PRIVATE reelstack_app)
target_compile_definitions(test_app PRIVATE REELSTACK_PROJECT_VERSION="${PROJECT_VERSION}")
reelstack_test(test_app_boot ${CMAKE_CURRENT_LIST_DIR}/BootTest.cpp)
target_link_libraries(test_app_boot PRIVATE reelstack_app)
reelstack_test(test_app_autoplay ${CMAKE_CURRENT_LIST_DIR}/AutoplayTest.cpp)
target_link_libraries(test_app_autoplay PRIVATE reelstack_app)
reelstack_test(test_app_play ${CMAKE_CURRENT_LIST_DIR}/PlayTest.cpp)
target_link_libraries(test_app_play PRIVATE reelstack_app)
# Runs the built executable itself in child processes.
reelstack_test(test_app_launcher ${CMAKE_CURRENT_LIST_DIR}/LauncherProcessTest.cpp)
target_link_libraries(test_app_launcher PRIVATE reelstack_app)
add_dependencies(test_app_launcher reelstack)
target_compile_definitions(test_app_launcher PRIVATE REELSTACK_EXECUTABLE="$<TARGET_FILE:reelstack>"
                                                     REELSTACK_PROJECT_VERSION="${PROJECT_VERSION}")
# The booted game through the test harness; the crash test runs a booted game in a child to crash.
add_executable(boot_crash_child ${CMAKE_CURRENT_LIST_DIR}/BootCrashChild.cpp)
target_link_libraries(boot_crash_child PRIVATE reelstack_test_support)
target_include_directories(boot_crash_child PRIVATE ${CMAKE_SOURCE_DIR}/tests)
reelstack_warnings(boot_crash_child)
reelstack_test(test_app_game
  ${CMAKE_CURRENT_LIST_DIR}/TestGameTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BuyingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FloorStarsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrashHookTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TipGameTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DirectorGameTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutGameTest.cpp
)
target_compile_definitions(test_app_game PRIVATE REELSTACK_BOOT_CRASH_CHILD="$<TARGET_FILE:boot_crash_child>")
add_dependencies(test_app_game boot_crash_child)
reelstack_test(test_app_sound ${CMAKE_CURRENT_LIST_DIR}/SoundTest.cpp)
reelstack_test(test_app_damaged_save ${CMAKE_CURRENT_LIST_DIR}/DamagedSaveTest.cpp)
# The launcher run as a program: no display, moved away from its files.
reelstack_test(test_app_desktop ${CMAKE_CURRENT_LIST_DIR}/DesktopTest.cpp)
target_link_libraries(test_app_desktop PRIVATE reelstack_app)
add_dependencies(test_app_desktop reelstack)
# Installed into a temporary prefix, the prefix moved, and the game run from there.
add_test(NAME Install.RunsAfterTheInstallFolderIsMoved
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_test.sh ${CMAKE_BINARY_DIR})
# The booted game at every window shape, with pictures for docs/shots.
reelstack_test(test_app_shapes ${CMAKE_CURRENT_LIST_DIR}/ShapeLookTest.cpp)
reelstack_test(test_app_time_away ${CMAKE_CURRENT_LIST_DIR}/TimeAwayBootTest.cpp)
# The spin wheel and the reward bubble with its window, booted.
reelstack_test(test_app_spin ${CMAKE_CURRENT_LIST_DIR}/SpinGameTest.cpp ${CMAKE_CURRENT_LIST_DIR}/FlyRewardGameTest.cpp)
# Its own program: it replaces operator new to count allocations.
reelstack_test(test_app_main_alloc ${CMAKE_CURRENT_LIST_DIR}/MainScreenAllocationTest.cpp)
target_link_libraries(test_app_main_alloc PRIVATE reelstack_alloc_counter)
# The theatre on its own set at a phone's shape and a landscape window, with pictures for docs/shots.
reelstack_test(test_app_theatre_look ${CMAKE_CURRENT_LIST_DIR}/TheatreLookTest.cpp)
