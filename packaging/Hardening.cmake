# SPDX-FileCopyrightText: 2026 The Orvantis developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Release builds get the distribution's hardening flags (fortified string functions, stack
# protector, read-only relocations bound at start) from dpkg-buildflags when it is there. The
# optimisation level stays Release's and no debug information is added; the source and build
# folders are mapped to "." so that where the tree was built leaves no trace in the programs.
option(ORVANTIS_HARDENING "Release builds use the hardening flags of dpkg-buildflags" ON)
find_program(ORVANTIS_DPKG_BUILDFLAGS dpkg-buildflags)
if(ORVANTIS_HARDENING AND ORVANTIS_DPKG_BUILDFLAGS AND CMAKE_BUILD_TYPE STREQUAL "Release")
  foreach(kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${ORVANTIS_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      set(flags "")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # Release chooses the optimisation; the package strips what -g would add; the prefix map
    # dpkg-buildflags gives is that of the folder cmake was started in, replaced below.
    list(FILTER flags EXCLUDE REGEX "^-O|^-g$|^-ffile-prefix-map=")
    list(JOIN flags " " ORVANTIS_${kind})
  endforeach()
  set(prefix_map "-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.")
  string(APPEND CMAKE_C_FLAGS_RELEASE " ${ORVANTIS_CPPFLAGS} ${ORVANTIS_CFLAGS} ${prefix_map}")
  string(APPEND CMAKE_CXX_FLAGS_RELEASE " ${ORVANTIS_CPPFLAGS} ${ORVANTIS_CXXFLAGS} ${prefix_map}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS_RELEASE " ${ORVANTIS_LDFLAGS}")
endif()
