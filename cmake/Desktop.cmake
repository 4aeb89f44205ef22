# The build tree is laid out like an install: <build>/assets beside the executable holds the shipped
# resources (linked from assets/) and the pictures rendered at build time. `cmake --install` puts the
# program, the same folder, the launcher entry, the icons and the AppStream file in their freedesktop places.
include(GNUInstallDirs)
set(REELSTACK_APP_ID org.reelstack.Reelstack)
# The shipped folders, listed by hand like the sources.
set(REELSTACK_ASSET_FOLDERS Material Prefab refdata settings ui)
file(MAKE_DIRECTORY ${REELSTACK_GENERATED_ASSET_DIR})
foreach(folder IN LISTS REELSTACK_ASSET_FOLDERS)
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/assets/${folder} ${REELSTACK_GENERATED_ASSET_DIR}/${folder} SYMBOLIC)
endforeach()

# Icons from our own art: the SVG as it is, and the PNG sizes desktops ask for.
set(REELSTACK_ICON_SVG ${CMAKE_CURRENT_SOURCE_DIR}/art/icon/reelstack.svg)
set(REELSTACK_ICON_SIZES 16 32 48 64 128 256 512)
set(_reelstack_icons)
foreach(size IN LISTS REELSTACK_ICON_SIZES)
  set(_png ${REELSTACK_GENERATED_ASSET_DIR}/icons/reelstack-${size}.png)
  add_custom_command(OUTPUT ${_png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${REELSTACK_GENERATED_ASSET_DIR}/icons
                     COMMAND ${RSVG_CONVERT} --format=png -w ${size} -h ${size} -o ${_png} ${REELSTACK_ICON_SVG}
                     DEPENDS ${REELSTACK_ICON_SVG}
                     COMMENT "Icon ${size}x${size}"
                     VERBATIM)
  list(APPEND _reelstack_icons ${_png})
  install(FILES ${_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${REELSTACK_APP_ID}.png)
endforeach()
add_custom_target(reelstack_icons ALL DEPENDS ${_reelstack_icons})
if(TARGET reelstack)
  add_dependencies(reelstack reelstack_icons)
  install(TARGETS reelstack RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/reelstack)
install(DIRECTORY ${REELSTACK_GENERATED_ASSET_DIR}/Atlas ${REELSTACK_GENERATED_ASSET_DIR}/icons
        DESTINATION ${CMAKE_INSTALL_DATADIR}/reelstack)
install(FILES ${REELSTACK_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${REELSTACK_APP_ID}.svg)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/dist/${REELSTACK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/dist/${REELSTACK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
