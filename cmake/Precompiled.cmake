# Shared precompiled headers: one for the engine and the game, one for every test program. A program
# reuses a donor's header only when its flags match the donor's exactly, so each donor is built with
# the same definitions, include folders and options as the programs that reuse it.
set(REELSTACK_PCH_DIR ${CMAKE_CURRENT_LIST_DIR}/pch)
# Off by default: a compiler cache shared by several checkouts misses on every reused header, since
# the header differs per checkout. The make targets (and so CI) build with it on.
option(REELSTACK_PCH "Use precompiled headers" OFF)

function(reelstack_game_pch target)
  if(NOT REELSTACK_PCH)
    return()
  endif()
  if(target STREQUAL "reelstack_engine")
    target_precompile_headers(${target} PRIVATE ${REELSTACK_PCH_DIR}/GamePch.h)
  else()
    target_precompile_headers(${target} REUSE_FROM reelstack_engine)
  endif()
endfunction()

function(reelstack_test_pch target)
  if(NOT REELSTACK_PCH)
    return()
  endif()
  if(target STREQUAL "reelstack_test_pch")
    target_precompile_headers(${target} PRIVATE ${REELSTACK_PCH_DIR}/TestPch.h)
  else()
    target_precompile_headers(${target} REUSE_FROM reelstack_test_pch)
  endif()
endfunction()
