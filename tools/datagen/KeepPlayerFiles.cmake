# Run after the data tree was generated anew into NEW: every file of the old tree OLD that the
# generator did not write again is the player's own (save slots, key files, screenshots, maps and
# characters made in the editors) and is carried over, so rebuilding the game never loses them.
# Generated files are always the new ones.
get_filename_component(OLD "${OLD}" ABSOLUTE BASE_DIR "$ENV{PWD}")
get_filename_component(NEW "${NEW}" ABSOLUTE BASE_DIR "$ENV{PWD}")
if(NOT IS_DIRECTORY "${OLD}")
  return()
endif()
file(GLOB_RECURSE old_files LIST_DIRECTORIES false RELATIVE "${OLD}" "${OLD}/*")
set(kept 0)
foreach(f IN LISTS old_files)
  if(f STREQUAL ".stamp" OR EXISTS "${NEW}/${f}" OR IS_SYMLINK "${NEW}/${f}")
    continue()
  endif()
  get_filename_component(dir "${NEW}/${f}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(RENAME "${OLD}/${f}" "${NEW}/${f}")
  math(EXPR kept "${kept} + 1")
endforeach()
if(kept GREATER 0)
  message(STATUS "Kept ${kept} file(s) of the player's in the new data tree")
endif()
