reelstack_test(test_platform_services
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsServiceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrashHandlerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpSinkTest.cpp
)
target_compile_definitions(test_platform_services PRIVATE REELSTACK_PREFS_CHILD="$<TARGET_FILE:prefs_crash_child>")
add_dependencies(test_platform_services prefs_crash_child)
target_link_libraries(test_platform_services PRIVATE reelstack_test_http)
