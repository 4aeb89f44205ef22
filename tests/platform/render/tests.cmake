# Tests of the renderer: window and context, meshes, materials, the 3-D and 2-D passes, golden pictures.
reelstack_test(render_tests
  ${CMAKE_CURRENT_LIST_DIR}/GoldenImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MaterialTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RendererTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneRendererTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowTest.cpp
)
# Its own program: it replaces operator new to count allocations.
reelstack_test(render_alloc_tests ${CMAKE_CURRENT_LIST_DIR}/RenderAllocationTest.cpp)
target_link_libraries(render_alloc_tests PRIVATE reelstack_alloc_counter)
