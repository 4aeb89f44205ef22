# libFuzzer targets, built only with the fuzz preset (clang-16). Each links just the sources its parser
# needs rather than the whole engine and game libraries, so a fuzzer builds even while some other part
# of the tree does not compile under clang. Binaries land in the build folder as <name>_fuzz, which is
# what scripts/fuzz.sh runs; seeds live in fuzz/corpus/<name>/.
set(REELSTACK_FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer -g)

# reelstack_fuzzer(<name> <sources...>): fuzz/<name>_fuzz.cpp plus the given sources.
function(reelstack_fuzzer name)
  # A fuzzer that is listed but has no source is a mistake, not a fuzzer to skip quietly.
  if(NOT EXISTS ${CMAKE_CURRENT_LIST_DIR}/${name}_fuzz.cpp)
    message(FATAL_ERROR "fuzz/${name}_fuzz.cpp does not exist, but the fuzzer ${name} is listed in fuzz/fuzz.cmake")
  endif()
  add_executable(${name}_fuzz ${CMAKE_CURRENT_LIST_DIR}/${name}_fuzz.cpp ${ARGN})
  target_include_directories(${name}_fuzz PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name}_fuzz PRIVATE ${REELSTACK_FUZZ_FLAGS})
  target_link_options(${name}_fuzz PRIVATE ${REELSTACK_FUZZ_FLAGS})
  target_compile_definitions(${name}_fuzz PRIVATE REELSTACK_ASSET_DIR="${CMAKE_SOURCE_DIR}/assets"
                                                  REELSTACK_GENERATED_ASSET_DIR="${CMAKE_BINARY_DIR}/assets")
  target_link_libraries(${name}_fuzz PRIVATE fmt::fmt)
  set_target_properties(${name}_fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  reelstack_warnings(${name}_fuzz)
endfunction()

# The table parser and the row loaders: no engine beyond the log.
reelstack_fuzzer(table_parser
  ${CMAKE_SOURCE_DIR}/src/platform/log/Log.cpp
  ${CMAKE_SOURCE_DIR}/src/data/CellParse.cpp
  ${CMAKE_SOURCE_DIR}/src/data/ParsedTable.cpp
  ${CMAKE_SOURCE_DIR}/src/data/D2TableMgr.cpp
  ${CMAKE_SOURCE_DIR}/src/data/RefBase.cpp
  ${CMAKE_SOURCE_DIR}/src/data/RefFloor.cpp
  ${CMAKE_SOURCE_DIR}/src/data/RefSeat.cpp
  ${CMAKE_SOURCE_DIR}/src/data/RefRewardTime.cpp
  ${CMAKE_SOURCE_DIR}/src/data/RefLanguage.cpp
)

# The launcher's flag parser: nothing but the parser itself.
reelstack_fuzzer(launch_options
  ${CMAKE_SOURCE_DIR}/src/app/LaunchOptions.cpp
)

# In the fuzz build, "all" means the fuzzers: the libraries and the game build only when a fuzzer links
# them, so a part of the tree that clang does not compile yet cannot stop the fuzz run.
foreach(target reelstack_engine reelstack_game reelstack_app reelstack)
  if(TARGET ${target})
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL TRUE)
  endif()
endforeach()

# Parsers of the engine layer: their fuzzers link a copy of the engine library compiled with the
# fuzzers' coverage and sanitizers, so libFuzzer sees inside it; the ordinary engine library (which
# tools link) stays as it is. store_loader opens saves whose journal a kill or a bad disk left behind.
set(REELSTACK_ENGINE_FUZZERS template_loader store_loader)
foreach(name ${REELSTACK_ENGINE_FUZZERS})
  if(NOT TARGET reelstack_engine_fuzz)
    add_library(reelstack_engine_fuzz STATIC EXCLUDE_FROM_ALL ${ENGINE_SOURCES})
    target_include_directories(reelstack_engine_fuzz PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(reelstack_engine_fuzz PUBLIC reelstack_deps)
    target_compile_options(reelstack_engine_fuzz PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -g)
    target_compile_definitions(reelstack_engine_fuzz PUBLIC REELSTACK_ASSET_DIR="${CMAKE_SOURCE_DIR}/assets"
                                                           REELSTACK_GENERATED_ASSET_DIR="${CMAKE_BINARY_DIR}/assets")
  endif()
  reelstack_fuzzer(${name})
  target_link_libraries(${name}_fuzz PRIVATE reelstack_engine_fuzz)
endforeach()

# The template fuzzer reads with every component type the game registers, through the launcher's own
# registration, so it links the game's sources (and that one launcher file) compiled like the engine copy
# above.
if(TARGET template_loader_fuzz)
  get_target_property(REELSTACK_GAME_ALL_SOURCES reelstack_game SOURCES)
  add_library(reelstack_game_fuzz STATIC EXCLUDE_FROM_ALL ${REELSTACK_GAME_ALL_SOURCES}
              ${CMAKE_SOURCE_DIR}/src/app/ComponentTypes.cpp)
  target_link_libraries(reelstack_game_fuzz PUBLIC reelstack_engine_fuzz)
  target_compile_options(reelstack_game_fuzz PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -g)
  target_link_libraries(template_loader_fuzz PRIVATE reelstack_game_fuzz)
endif()
