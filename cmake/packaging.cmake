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

# Manual pages are installed compressed, as Debian wants them: gzip -9n, so that the archive
# carries no name or time stamp and the same page always gives the same bytes.
set(veltrix_manual_pages ${PROJECT_SOURCE_DIR}/app/main/veltrix.1 ${PROJECT_SOURCE_DIR}/tools/veltrix-replay.1)
set(veltrix_compressed_pages)
foreach(page ${veltrix_manual_pages})
  get_filename_component(name ${page} NAME)
  set(compressed ${PROJECT_BINARY_DIR}/man/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
                     COMMAND ${CMAKE_COMMAND} -E copy ${page} ${PROJECT_BINARY_DIR}/man/${name}
                     COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/man/${name}
                     DEPENDS ${page} VERBATIM)
  list(APPEND veltrix_compressed_pages ${compressed})
endforeach()

# A native package's changelog is the Debian changelog, compressed the same way. Its latest
# entry names the version being packaged; a changelog behind project() stops the configure.
set(veltrix_changelog ${PROJECT_SOURCE_DIR}/packaging/changelog)
file(STRINGS ${veltrix_changelog} veltrix_changelog_head LIMIT_COUNT 1)
string(REGEX MATCH "^veltrix \\(([^)]*)\\) " veltrix_changelog_entry "${veltrix_changelog_head}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog: the latest entry is for version '${CMAKE_MATCH_1}'; "
                      "it must be for ${PROJECT_VERSION}, the version being built")
endif()
set(veltrix_changelog_gz ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${veltrix_changelog_gz}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
                   COMMAND ${CMAKE_COMMAND} -E copy ${veltrix_changelog} ${PROJECT_BINARY_DIR}/packaging/changelog
                   COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/packaging/changelog
                   DEPENDS ${veltrix_changelog} VERBATIM)
add_custom_target(veltrix_compressed_docs ALL DEPENDS ${veltrix_compressed_pages} ${veltrix_changelog_gz})
install(FILES ${veltrix_compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${veltrix_changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/examples/wiesbaden-t1.txt ${PROJECT_SOURCE_DIR}/examples/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltrix)
set(CPACK_PACKAGE_VENDOR "VELTRIX")
set(CPACK_PACKAGE_CONTACT "VELTRIX developers <dev@veltrix.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop assistant for even-money roulette bets")
# Debian shows the extended description as written, so its lines are kept under 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "VELTRIX is a desktop assistant for the roulette player who bets the"
  "even-money chances: red/black, passe/manque and even/odd. The player enters"
  "each number the wheel produces, and VELTRIX advises the next side and stake"
  "against the latest run, under the IMBATTIBILE or MARTINGALA progression,"
  "keeps a log book of every spin and warns at stop-loss and stop-win."
  ""
  "The command-line tool veltrix-replay runs recorded permanences and random"
  "draws through the same engine and prints the log book as CSV, so that a"
  "system can be tested before it is played.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# An assistant beside the game, not a game: Debian's games section is for programs in
# /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The programs are packaged stripped, and without their debug symbols: CPack 3.25's -dbgsym
# package lists its files in md5sums by their build-folder paths, which dpkg and lintian reject.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/strip.cmake)
# Library dependencies are read off the binaries, so they match what was linked (libsqlite3-0
# for the archive among them).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins at run time, so no binary names the package that holds them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The speech engines are plugins loaded at run time as well, and a window without one runs with
# speech off: recommended (speech-dispatcher's, so the desktop's own voice is used), not
# required, so that a system without a voice still installs the package.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-dejavu-core, xdg-utils, qt6-speech-speechd-plugin, speech-dispatcher")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-speech-flite-plugin")
include(CPack)
