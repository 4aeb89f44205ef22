# Tests of the table parser, the row types and the text lookups.
reelstack_test(test_data
  ${CMAKE_CURRENT_LIST_DIR}/D2TableMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefBaseTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefTablesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RefLanguageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalAssetMgrTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShippedTableTest.cpp
)
