# Writes the header of built-in song ids from content/songs/list.json, the one list of the songs
# that ship with the game. The tutorial and "kelundo" ship too but are not songs of the list
# screen, so they are left out. Configuring again follows every change of the list.
function(ivorak_generate_built_in_song_ids list_file header)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list_file}")
  file(READ "${list_file}" list_json)
  string(JSON count ERROR_VARIABLE json_error LENGTH "${list_json}" songs)
  if(json_error)
    message(FATAL_ERROR "${list_file}: no list of songs (${json_error})")
  endif()
  set(ids "")
  set(kept 0)
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON id GET "${list_json}" songs ${i})
      if(NOT id MATCHES "^[A-Za-z0-9_.-]+$")
        message(FATAL_ERROR "${list_file}: song id '${id}' is not letters, digits, '-', '_' and '.'")
      endif()
      if(id STREQUAL "tutorial" OR id STREQUAL "kelundo")
        continue()
      endif()
      string(APPEND ids "    \"${id}\",\n")
      math(EXPR kept "${kept} + 1")
    endforeach()
  endif()
  if(kept EQUAL 0)
    message(FATAL_ERROR "${list_file}: no built-in song besides the tutorial and kelundo")
  endif()
  set(text "// Made by cmake/BuiltInSongIds.cmake from content/songs/list.json; edit that list instead.
#pragma once
#include <array>
#include <string_view>

namespace game::builtin {

inline constexpr std::array<std::string_view, ${kept}> SongIds{
${ids}};

}  // namespace game::builtin
")
  # Written only when it changes, so configuring again rebuilds nothing.
  file(CONFIGURE OUTPUT "${header}" CONTENT "${text}" @ONLY)
endfunction()
