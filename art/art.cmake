# Sprites: every art/<pack>/<name>.svg listed in art/sprites.txt becomes <build>/assets/Atlas/<pack>/<name>.png.
# The list is a committed file (tools/art/make_art.py writes it with the SVGs), so nothing is globbed; editing it
# re-runs the configure step. The sprite test reads the copy of the list placed next to the pictures.
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: the sprites are rendered with it (Debian package librsvg2-bin)")
endif()

set(REELSTACK_SPRITE_LIST ${CMAKE_CURRENT_LIST_DIR}/sprites.txt)
set(REELSTACK_ATLAS_DIR ${REELSTACK_GENERATED_ASSET_DIR}/Atlas)
configure_file(${REELSTACK_SPRITE_LIST} ${REELSTACK_ATLAS_DIR}/sprites.txt COPYONLY)

file(STRINGS ${REELSTACK_SPRITE_LIST} _reelstack_sprite_lines REGEX "^[^#]")
set(_reelstack_pngs)
foreach(_line IN LISTS _reelstack_sprite_lines)
  string(REGEX MATCH "^[^ ]+" _sprite "${_line}")
  set(_svg ${CMAKE_CURRENT_LIST_DIR}/${_sprite}.svg)
  set(_png ${REELSTACK_ATLAS_DIR}/${_sprite}.png)
  get_filename_component(_png_dir ${_png} DIRECTORY)
  # Each SVG carries its pixel size, so rsvg-convert renders it as it is.
  add_custom_command(OUTPUT ${_png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${_png_dir}
                     COMMAND ${RSVG_CONVERT} --format=png -o ${_png} ${_svg}
                     DEPENDS ${_svg}
                     COMMENT "Sprite ${_sprite}"
                     VERBATIM)
  list(APPEND _reelstack_pngs ${_png})
endforeach()

add_custom_target(reelstack_art ALL DEPENDS ${_reelstack_pngs})
add_dependencies(reelstack_engine reelstack_art)
