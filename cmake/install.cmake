# Installing like any other desktop program: the game in bin/, its assets in share/vornask/, a
# desktop entry, the icon in the hicolor sizes and the AppStream metainfo where desktops look for
# them. `make package` turns the same layout into a Debian package with CPack.
include(GNUInstallDirs)

set(VORNASK_APP_ID org.vornask.Vornask)
install(TARGETS vornask RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vornask/assets)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${VORNASK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${VORNASK_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/packaging/${VORNASK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${VORNASK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/vornask.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${VORNASK_APP_ID}.svg)

# The fixed sizes, rasterised from the one SVG at build time.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(VORNASK_ICONS)
foreach(size 16 24 32 48 64 128 256 512)
  set(png ${CMAKE_BINARY_DIR}/packaging/icons/${size}/${VORNASK_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${PROJECT_SOURCE_DIR}/packaging/vornask.svg
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/vornask.svg VERBATIM)
  list(APPEND VORNASK_ICONS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(vornask_icons ALL DEPENDS ${VORNASK_ICONS})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vornask)
set(CPACK_PACKAGE_VENDOR "Vornask")
set(CPACK_PACKAGE_CONTACT "Vornask <team@vornask.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vornask)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Library dependencies come from the shared libraries the game links (dpkg-shlibdeps); the font is
# found at run time through fontconfig, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl and librsvg are opened at run time, so the shared-library scan does not see them (librsvg
# from 2.52 on: the first with every function the drawing looks up).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4, librsvg2-2 (>= 2.52)")
# Players' names in Chinese, Japanese or Korean are drawn with it; without it they show as boxes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei")
set(CPACK_STRIP_FILES ON)
# Only the game itself goes into the package, not the test libraries' install rules.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
include(CPack)
