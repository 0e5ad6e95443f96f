# SPDX-FileCopyrightText: 2026 The Orvantis developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installing the game the way Debian lays out games, and packaging it as two .debs:
#   <prefix>/games/orvantis                  the launcher (what the desktop entry starts)
#   <prefix>/lib/games/orvantis/orvantis     the game itself, started by the launcher
#   <prefix>/share/games/orvantis/           the generated data tree, read-only
#   <prefix>/share/applications/, share/icons/hicolor/, share/metainfo/   desktop integration
#   <prefix>/share/man/man6/orvantis.6.gz, share/doc/orvantis*/           manual, licence, changes
# The launcher finds the rest from its own place, so `cmake --install build --prefix P` works for
# any P; the desktop entry names the launcher by its installed path.
#
# `cpack -G DEB` makes orvantis (Architecture any: the programs, the desktop entry, the manual)
# and orvantis-data (Architecture all: the data tree, the icons, the metainfo); the first depends
# on the same version of the second.
set(ORVANTIS_VERSION 2.0.0)
set(ORVANTIS_APP_ID org.orvantis.Orvantis)
set(ORVANTIS_INSTALL_GAMESDIR games)
set(ORVANTIS_INSTALL_LIBDIR lib/games/orvantis)
set(ORVANTIS_INSTALL_DATADIR share/games/orvantis)
# The day this version was released (seconds since 1970, UTC): the date of the changelog and the
# metainfo, and the time stamp of every file in the packages unless SOURCE_DATE_EPOCH says another.
set(ORVANTIS_RELEASE_EPOCH 1798675200)

# What a distributor sets (cmake -D...): who answers for the packages, where the game lives on the
# web, where the published screenshots are.
set(ORVANTIS_MAINTAINER "The Orvantis developers <orvantis@orvantis.example>" CACHE STRING
  "Maintainer of the .deb packages, as \"Name <address>\" (also the changelog's author)")
set(ORVANTIS_HOMEPAGE "https://orvantis.example/" CACHE STRING
  "The game's home page, for the packages and the AppStream metainfo (ends with /)")
set(ORVANTIS_SCREENSHOTS_URL "${ORVANTIS_HOMEPAGE}screenshots/" CACHE STRING
  "Where the 960 x 544 screenshots (orvantis_screenshots --full-size) are published, for the metainfo (ends with /)")
if(ORVANTIS_MAINTAINER MATCHES "@localhost|@[^.>]*>")
  message(FATAL_ERROR "ORVANTIS_MAINTAINER needs an address with a full domain: ${ORVANTIS_MAINTAINER}")
endif()
# The system's DejaVu Sans (fonts-dejavu-core): the data generator copies it into the build's tree,
# an install links to it.
set(ORVANTIS_SYSTEM_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ORVANTIS_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  set(ORVANTIS_SOURCE_DATE_EPOCH ${ORVANTIS_RELEASE_EPOCH})
endif()
# string(TIMESTAMP) reads the time from SOURCE_DATE_EPOCH: the release's dates, however late the build.
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${ORVANTIS_RELEASE_EPOCH})
string(TIMESTAMP ORVANTIS_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP ORVANTIS_RELEASE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")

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

set(pkg ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${ORVANTIS_APP_ID}.metainfo.xml.in ${pkg}/${ORVANTIS_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${pkg}/changelog @ONLY)
# The manual and the changelog are installed compressed, without a name or time in the gzip header.
find_program(ORVANTIS_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${pkg}/orvantis.6.gz ${pkg}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/orvantis.6 ${pkg}/orvantis.6
  COMMAND ${CMAKE_COMMAND} -E copy ${pkg}/changelog ${pkg}/changelog.txt
  COMMAND ${ORVANTIS_GZIP} -9nf ${pkg}/orvantis.6
  COMMAND ${ORVANTIS_GZIP} -9nf ${pkg}/changelog.txt
  COMMAND ${CMAKE_COMMAND} -E rename ${pkg}/changelog.txt.gz ${pkg}/changelog.gz
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/orvantis.6 ${pkg}/changelog
  COMMENT "Compressing the manual page and the changelog")
add_custom_target(orvantis_docs ALL DEPENDS ${pkg}/orvantis.6.gz ${pkg}/changelog.gz)

# orvantis: the programs, the desktop entry, the manual.
install(TARGETS orvantis_launcher RUNTIME DESTINATION ${ORVANTIS_INSTALL_GAMESDIR} COMPONENT game)
install(TARGETS orvantis RUNTIME DESTINATION ${ORVANTIS_INSTALL_LIBDIR} COMPONENT game)
install(FILES ${pkg}/orvantis.6.gz DESTINATION share/man/man6 COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_CURRENT_LIST_DIR}/copyright ${pkg}/changelog.gz
  DESTINATION share/doc/orvantis COMPONENT game)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian/orvantis DESTINATION share/lintian/overrides COMPONENT game)
# The desktop entry starts the launcher by its full installed path, known only at install time
# (one generated entry per destination, so that installs made at the same time do not mix).
install(CODE "
  set(ORVANTIS_DESKTOP_EXEC \"\${CMAKE_INSTALL_PREFIX}/${ORVANTIS_INSTALL_GAMESDIR}/orvantis\")
  string(MD5 destination \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(entry \"${pkg}/install/\${destination}/${ORVANTIS_APP_ID}.desktop\")
  configure_file(\"${CMAKE_CURRENT_LIST_DIR}/orvantis.desktop.in\" \"\${entry}\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\" TYPE FILE FILES \"\${entry}\")
  get_filename_component(entry_dir \"\${entry}\" DIRECTORY)
  file(REMOVE_RECURSE \"\${entry_dir}\")
" COMPONENT game)

# orvantis-data: the data tree without what a game played from the build folder may have written
# into it, and with a link to the system's font instead of the build's copy.
install(DIRECTORY ${ORVANTIS_DATA_DIR}/ DESTINATION ${ORVANTIS_INSTALL_DATADIR} COMPONENT data
  PATTERN .stamp EXCLUDE
  PATTERN Captures EXCLUDE
  PATTERN "Systeme*.sav" EXCLUDE
  PATTERN "Partie*.sav" EXCLUDE
  PATTERN "Touches.sp" EXCLUDE
  PATTERN police.ttf EXCLUDE)
# Inside /usr the link is relative (Debian's rule for links within one top folder); under any other
# prefix it names the system's font.
install(CODE "
  set(font \"${ORVANTIS_SYSTEM_FONT}\")
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    file(RELATIVE_PATH font \"/usr/${ORVANTIS_INSTALL_DATADIR}\" \"${ORVANTIS_SYSTEM_FONT}\")
  endif()
  set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ORVANTIS_INSTALL_DATADIR}/police.ttf\")
  message(STATUS \"Installing: \${link} -> \${font}\")
  file(REMOVE \"\${link}\")
  file(CREATE_LINK \"\${font}\" \"\${link}\" SYMBOLIC)
" COMPONENT data)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION share/icons COMPONENT data PATTERN .stamp EXCLUDE)
install(FILES ${pkg}/${ORVANTIS_APP_ID}.metainfo.xml DESTINATION share/metainfo COMPONENT data)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${pkg}/changelog.gz DESTINATION share/doc/orvantis-data COMPONENT data)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian/orvantis-data DESTINATION share/lintian/overrides COMPONENT data)

# cpack -G DEB: the programs' dependencies are computed by dpkg-shlibdeps from the libraries the
# game and the launcher link (the SDL 1.2 packages among them), never listed by hand; see
# CPackDepends.cmake.in, which also strips the programs and fixes the files' time stamps.
set(CPACK_PACKAGE_NAME orvantis)
set(CPACK_PACKAGE_VERSION ${ORVANTIS_VERSION})
set(CPACK_PACKAGE_VENDOR "The Orvantis developers")
set(CPACK_PACKAGE_CONTACT "${ORVANTIS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORVANTIS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ORVANTIS_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_COMPONENTS_GROUPING IGNORE)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME orvantis)
set(CPACK_DEBIAN_DATA_PACKAGE_NAME orvantis-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_PACKAGE_DEPENDS "fonts-dejavu-core")
# Each description: the synopsis, then the extended text, which CPack indents (an empty line
# becomes " ."); with no CPACK_PACKAGE_DESCRIPTION_SUMMARY it adds no synopsis of its own.
set(CPACK_COMPONENT_GAME_DESCRIPTION "side-view military action game with squads, vehicles and editors
Orvantis is a single-player 2D side-view military action game: two heroes,
squads that fight on their own, vehicles to board, command centres to capture
and a seven-mission campaign, with a map editor and a character creator in the
same program.")
set(CPACK_COMPONENT_DATA_DESCRIPTION "data for the side-view military action game Orvantis
Orvantis is a single-player 2D side-view military action game: two heroes,
squads that fight on their own, vehicles to board, command centres to capture
and a seven-mission campaign, with a map editor and a character creator in the
same program.

This package holds the game's pictures, sounds, maps, characters and mission
lists, its icons and its AppStream metainfo.")
set(ORVANTIS_GAME_BINARY $<TARGET_FILE:orvantis>)
set(ORVANTIS_LAUNCHER_BINARY $<TARGET_FILE:orvantis_launcher>)
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackDepends.cmake.in ${pkg}/CPackDepends.cmake.gen @ONLY)
file(GENERATE OUTPUT ${pkg}/CPackDepends.cmake INPUT ${pkg}/CPackDepends.cmake.gen)
configure_file(${CMAKE_CURRENT_LIST_DIR}/PrePackage.cmake.in ${pkg}/PrePackage.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${pkg}/CPackDepends.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${pkg}/PrePackage.cmake)
set(CPACK_GENERATOR DEB)
include(CPack)
