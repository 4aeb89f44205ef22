# Sounds: tools/sfx/SfxGen.cpp synthesises every effect and music loop into <build>/assets/Audio/*.wav at
# build time, so no recorded or downloaded audio is committed.
set(REELSTACK_SOUNDS sfx_tap sfx_collect sfx_unlock sfx_upgrade sfx_step sfx_star sfx_popup_open
                     sfx_popup_close sfx_world sfx_pile music_1000 music_1001 music_1002 music_1003 music_1004)
set(REELSTACK_AUDIO_DIR ${REELSTACK_GENERATED_ASSET_DIR}/Audio)

add_executable(sfxgen ${CMAKE_CURRENT_LIST_DIR}/SfxGen.cpp)
set_target_properties(sfxgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
reelstack_warnings(sfxgen)

set(_reelstack_wavs)
foreach(_sound IN LISTS REELSTACK_SOUNDS)
  list(APPEND _reelstack_wavs ${REELSTACK_AUDIO_DIR}/${_sound}.wav)
endforeach()
add_custom_command(OUTPUT ${_reelstack_wavs}
                   COMMAND sfxgen ${REELSTACK_AUDIO_DIR}
                   DEPENDS sfxgen
                   COMMENT "Synthesising the game's sounds"
                   VERBATIM)
add_custom_target(reelstack_sounds ALL DEPENDS ${_reelstack_wavs})
add_dependencies(reelstack_engine reelstack_sounds)
