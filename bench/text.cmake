# Benches of text: a full 750x1334 screen of text laid out and drawn, layout alone, and the run cache's hit and miss.
reelstack_bench(bench_text ${CMAKE_CURRENT_LIST_DIR}/text/TextBench.cpp)
