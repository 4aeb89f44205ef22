# Content check of the shipped game tables under assets/refdata.
reelstack_test(test_assets_tables
  ${CMAKE_CURRENT_LIST_DIR}/AssetTablesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BalanceOffersTest.cpp
)
target_link_libraries(test_assets_tables PRIVATE reelstack_balance)
reelstack_test(test_assets_sprites ${CMAKE_CURRENT_LIST_DIR}/SpritesTest.cpp)
reelstack_test(test_assets_language_keys ${CMAKE_CURRENT_LIST_DIR}/LanguageKeysTest.cpp ${CMAKE_SOURCE_DIR}/tools/langkeys/LangKeyCollector.cpp)
target_include_directories(test_assets_language_keys PRIVATE ${CMAKE_SOURCE_DIR}/tools)
reelstack_test(test_assets_theatre ${CMAKE_CURRENT_LIST_DIR}/TheatreSetTest.cpp)
