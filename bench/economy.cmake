# Benches of the economy: one frame of the world manager with a full world and every boost, and the balance
# tool's simulated hours per real second.
reelstack_bench(bench_economy
  ${CMAKE_CURRENT_LIST_DIR}/economy/EconomyBench.cpp
)
target_link_libraries(bench_economy PRIVATE reelstack_balance)
