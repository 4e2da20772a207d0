# Installation and the Debian package.
include(GNUInstallDirs)

install(TARGETS veltrix veltrix-replay RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Desktop entry, icon and AppStream metadata share one id, which is how software centres and
# desktops tie them together.
set(VELTRIX_APP_ID io.github.veltrix.Veltrix)
set(VELTRIX_SCREENSHOTS "https://raw.githubusercontent.com/veltrix/veltrix/main/docs/"
    CACHE STRING "Where the AppStream metadata points for the pictures in docs/")
configure_file(${PROJECT_SOURCE_DIR}/assets/${VELTRIX_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${VELTRIX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_SOURCE_DIR}/assets/${VELTRIX_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/veltrix.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${VELTRIX_APP_ID}.svg)
install(FILES ${PROJECT_BINARY_DIR}/${VELTRIX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Debian keeps a package's license in its doc folder, in the machine-readable copyright format.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/tools/veltrix-replay.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/examples/wiesbaden-t1.txt ${PROJECT_SOURCE_DIR}/examples/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltrix)
set(CPACK_PACKAGE_VENDOR "VELTRIX")
set(CPACK_PACKAGE_CONTACT "VELTRIX developers <dev@veltrix.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop assistant for even-money roulette bets")
set(CPACK_PACKAGE_DESCRIPTION "VELTRIX advises bets on red/black, passe/manque and even/odd \
against runs, under the IMBATTIBILE and MARTINGALA progressions, keeps a log book of every spin \
and warns at stop-loss and stop-win. veltrix-replay runs recorded permanences through the same \
engine.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Library dependencies are read off the binaries, so they match what was linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins at run time, so no binary names the package that holds them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, xdg-utils")
include(CPack)
