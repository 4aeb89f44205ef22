# Google Benchmark programs, one per hot path; each folder's benches sit in their own fragment.
# reelstack_bench(<name> <sources...>) builds bench/<name> linked against both libraries.
function(reelstack_bench name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE reelstack_game reelstack_engine benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  reelstack_warnings(${name})
endfunction()
foreach(part frame data prefs economy render text engine presentation ui app services)
  include(${CMAKE_CURRENT_LIST_DIR}/${part}.cmake OPTIONAL)
endforeach()
