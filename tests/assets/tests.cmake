# Content check of the shipped game tables under assets/refdata.
reelstack_test(test_assets_tables
  ${CMAKE_CURRENT_LIST_DIR}/AssetTablesTest.cpp
)
reelstack_test(test_assets_sprites ${CMAKE_CURRENT_LIST_DIR}/SpritesTest.cpp)
