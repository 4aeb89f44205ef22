# Tests of the economy: currencies, floors, worlds, the income beat and boosts, offline earnings, reset, actions.
reelstack_test(economy_tests
  ${CMAKE_CURRENT_LIST_DIR}/CurrencyMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FloorInfoTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldInfoTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WorldMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfflineAndResetTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActionMgrTest.cpp
)
