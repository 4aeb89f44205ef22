reelstack_test(test_app ${CMAKE_CURRENT_LIST_DIR}/LaunchOptionsTest.cpp)
target_link_libraries(test_app PRIVATE reelstack_app)
reelstack_test(test_app_boot ${CMAKE_CURRENT_LIST_DIR}/BootTest.cpp)
target_link_libraries(test_app_boot PRIVATE reelstack_app)
