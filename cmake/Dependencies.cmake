# Every outside library comes from Debian's packages; scripts/setup.sh installs them.
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(fmt REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf)
# Pictures are PNG only and decoded with libpng itself: SDL_image would load a decoder library for
# every format it knows (JPEG, TIFF, WebP and theirs) into each start of the game.
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
# The mixer's header only: the library is loaded when the sound device opens (platform/audio/Audio.cpp).
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(THAI REQUIRED IMPORTED_TARGET libthai)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)

add_library(reelstack_deps INTERFACE)
target_link_libraries(reelstack_deps INTERFACE
  SQLite::SQLite3 nlohmann_json::nlohmann_json fmt::fmt Threads::Threads
  ${CMAKE_DL_LIBS} PkgConfig::SDL2 PkgConfig::PNG PkgConfig::EPOXY PkgConfig::FONTCONFIG PkgConfig::THAI PkgConfig::HARFBUZZ)
target_include_directories(reelstack_deps INTERFACE ${SDL2_MIXER_INCLUDE_DIRS})
# libcurl's header only, likewise: it is loaded when an analytics service has an endpoint to post to
# (platform/services/CurlLibrary.cpp).
pkg_check_modules(CURL REQUIRED libcurl)
target_include_directories(reelstack_deps INTERFACE ${CURL_INCLUDE_DIRS})

if(REELSTACK_TESTS)
  find_package(GTest REQUIRED)
  # The tests read the game's pictures and screenshots back with a decoder of their own.
  pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
endif()
if(REELSTACK_BENCH)
  find_package(benchmark REQUIRED)
endif()
# The tests' and benches' small HTTP server (tests/support/TestHttpServer).
if(REELSTACK_TESTS OR REELSTACK_BENCH)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
