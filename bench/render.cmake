# Benches of the renderer on the offscreen driver: a 750x1334 frame of 5,000 lit triangles, with and without
# reading it back, and a frame of interface quads.
reelstack_bench(bench_render ${CMAKE_CURRENT_LIST_DIR}/render/RenderBench.cpp)
