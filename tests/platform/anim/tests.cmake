# Tests of the animation services: animators, vertex paths, the camera brain, particles and trails.
reelstack_test(test_anim
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraBrainTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VertexPathTest.cpp
)
# The copies' frames count their allocations.
target_link_libraries(test_anim PRIVATE reelstack_alloc_counter)
