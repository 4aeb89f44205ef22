# Tools built with the game: the balance simulator (plays the real economy headless with a greedy bot).
add_library(reelstack_balance STATIC ${CMAKE_CURRENT_LIST_DIR}/balance/BalanceBot.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/balance/TheatreModel.cpp)
target_link_libraries(reelstack_balance PUBLIC reelstack_game reelstack_engine)
target_include_directories(reelstack_balance PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
reelstack_warnings(reelstack_balance)

add_executable(balance ${CMAKE_CURRENT_LIST_DIR}/balance/BalanceMain.cpp)
target_link_libraries(balance PRIVATE reelstack_balance)
set_target_properties(balance PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
reelstack_warnings(balance)
