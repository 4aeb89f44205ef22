# The preference store, LocalSave over it, and its crash safety (with a helper program to kill).
add_executable(prefs_crash_child ${CMAKE_CURRENT_LIST_DIR}/PrefsCrashChild.cpp)
target_link_libraries(prefs_crash_child PRIVATE reelstack_game reelstack_engine)
reelstack_warnings(prefs_crash_child)

reelstack_test(test_platform_prefs
  ${CMAKE_CURRENT_LIST_DIR}/PrefStoreTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefStoreOpenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefStoreCrashTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefStoreAllocTest.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/frame/LocalSaveTest.cpp
)
# The allocation test counts through the replaced operator new.
target_link_libraries(test_platform_prefs PRIVATE reelstack_alloc_counter)
target_compile_definitions(test_platform_prefs PRIVATE REELSTACK_PREFS_CHILD="$<TARGET_FILE:prefs_crash_child>")
add_dependencies(test_platform_prefs prefs_crash_child)
