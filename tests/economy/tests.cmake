# Tests of the economy: currencies, floors, worlds, the income beat and boosts, offline earnings, reset, actions.
reelstack_test(economy_tests
  ${CMAKE_CURRENT_LIST_DIR}/CurrencyMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FloorInfoTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldInfoTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PurchaseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfflineAndResetTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActionMgrTest.cpp
)

# The economy's windows live in src/ui; until the interface's source list names them, they are built
# into this test program.
set(_economy_windows ResetFloorWindow RateWindow OfflineWindow GameClearWindow EconomyWindows)
set(_economy_window_sources)
foreach(window ${_economy_windows})
  if(NOT "${GAME_SOURCES}" MATCHES "/${window}\\.cpp")
    list(APPEND _economy_window_sources ${CMAKE_SOURCE_DIR}/src/ui/${window}.cpp)
  endif()
endforeach()
reelstack_test(economy_window_tests
  ${CMAKE_CURRENT_LIST_DIR}/EconomyWindowsTest.cpp
  ${_economy_window_sources}
)
