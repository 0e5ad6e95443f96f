# Installing the game the way Debian lays out games, and packaging it as a .deb:
#   <prefix>/games/orvantis                  the launcher (what the desktop entry starts)
#   <prefix>/lib/games/orvantis/orvantis     the game itself, started by the launcher
#   <prefix>/share/games/orvantis/           the generated data tree, read-only
#   <prefix>/share/applications/, share/icons/hicolor/, share/metainfo/   desktop integration
# The launcher finds the rest from its own place, so `cmake --install build --prefix P` works for
# any P; the desktop entry names the launcher by its installed path.
set(ORVANTIS_VERSION 2.0.0)
set(ORVANTIS_APP_ID org.orvantis.Orvantis)
set(ORVANTIS_INSTALL_GAMESDIR games)
set(ORVANTIS_INSTALL_LIBDIR lib/games/orvantis)
set(ORVANTIS_INSTALL_DATADIR share/games/orvantis)
set(ORVANTIS_SCREENSHOTS_URL "https://orvantis.example/screenshots/" CACHE STRING
  "Where the published copies of docs/images are, for the AppStream metainfo (ends with /)")

file(RELATIVE_PATH ORVANTIS_DATA_FROM_LAUNCHER /p/${ORVANTIS_INSTALL_GAMESDIR} /p/${ORVANTIS_INSTALL_DATADIR})
file(RELATIVE_PATH ORVANTIS_GAME_FROM_LAUNCHER /p/${ORVANTIS_INSTALL_GAMESDIR} /p/${ORVANTIS_INSTALL_LIBDIR}/orvantis)

add_executable(orvantis_launcher ${CMAKE_SOURCE_DIR}/src/launcher/main.cpp ${CMAKE_SOURCE_DIR}/src/platform/UserTree.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/CommandLine.cpp)
target_include_directories(orvantis_launcher PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(orvantis_core PRIVATE ORVANTIS_VERSION_TEXT="${ORVANTIS_VERSION}")
target_compile_definitions(orvantis_launcher PRIVATE ORVANTIS_VERSION_TEXT="${ORVANTIS_VERSION}"
  ORVANTIS_DATA_FROM_LAUNCHER="${ORVANTIS_DATA_FROM_LAUNCHER}"
  ORVANTIS_GAME_FROM_LAUNCHER="${ORVANTIS_GAME_FROM_LAUNCHER}")
set_target_properties(orvantis_launcher PROPERTIES OUTPUT_NAME orvantis RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/launcher)

configure_file(${CMAKE_CURRENT_LIST_DIR}/${ORVANTIS_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${ORVANTIS_APP_ID}.metainfo.xml @ONLY)

install(TARGETS orvantis_launcher RUNTIME DESTINATION ${ORVANTIS_INSTALL_GAMESDIR})
install(TARGETS orvantis RUNTIME DESTINATION ${ORVANTIS_INSTALL_LIBDIR})
# The data tree without what a game played from the build folder may have written into it.
install(DIRECTORY ${ORVANTIS_DATA_DIR}/ DESTINATION ${ORVANTIS_INSTALL_DATADIR}
  PATTERN .stamp EXCLUDE
  PATTERN Captures EXCLUDE
  PATTERN "Systeme*.sav" EXCLUDE
  PATTERN "Partie*.sav" EXCLUDE
  PATTERN "Touches.sp" EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION share/icons PATTERN .stamp EXCLUDE)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ORVANTIS_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION share/doc/orvantis)
# The desktop entry starts the launcher by its full installed path, known only at install time
# (one generated entry per destination, so that installs made at the same time do not mix).
install(CODE "
  set(ORVANTIS_DESKTOP_EXEC \"\${CMAKE_INSTALL_PREFIX}/${ORVANTIS_INSTALL_GAMESDIR}/orvantis\")
  string(MD5 destination \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(entry \"${CMAKE_BINARY_DIR}/packaging/install/\${destination}/${ORVANTIS_APP_ID}.desktop\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/orvantis.desktop.in\" \"\${entry}\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\" TYPE FILE FILES \"\${entry}\")
  get_filename_component(entry_dir \"\${entry}\" DIRECTORY)
  file(REMOVE_RECURSE \"\${entry_dir}\")
")

# cpack -G DEB: the runtime dependencies are computed by dpkg-shlibdeps from the libraries the
# game and the launcher link (the SDL 1.2 packages among them), never listed by hand; see
# CPackDepends.cmake.in.
set(CPACK_PACKAGE_NAME orvantis)
set(CPACK_PACKAGE_VERSION ${ORVANTIS_VERSION})
set(CPACK_PACKAGE_VENDOR "The Orvantis developers")
set(CPACK_PACKAGE_CONTACT "The Orvantis developers <orvantis@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-view military action game with squads, vehicles and editors")
set(CPACK_PACKAGE_DESCRIPTION "Orvantis is a single-player 2D side-view military action game:
two heroes, squads that fight on their own, vehicles to board, command centres
to capture and a seven-mission campaign, with a map editor and a character
creator in the same program.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(ORVANTIS_GAME_BINARY $<TARGET_FILE:orvantis>)
set(ORVANTIS_LAUNCHER_BINARY $<TARGET_FILE:orvantis_launcher>)
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackDepends.cmake.in ${CMAKE_BINARY_DIR}/packaging/CPackDepends.cmake.gen @ONLY)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/packaging/CPackDepends.cmake
  INPUT ${CMAKE_BINARY_DIR}/packaging/CPackDepends.cmake.gen)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/CPackDepends.cmake)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
