# The menus' pictures: one contentgen command per sheet or picture, named by the resource path it
# makes, so they draw in parallel; the sheets and the title read only the palette, so a changed
# menus.json redraws only the backgrounds, records and weapons.
#   out       the generated folder
#   art_dir   content/art
#   song_ids  the song list's ids: each singer (the id before "_") gets a record
#   result    the variable that receives every output
function(ivorak_menu_art_rules out art_dir song_ids result)
  set(menus_file "${art_dir}/menus.json")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${menus_file}")
  file(READ "${menus_file}" menus_text)
  set(common_inputs contentgen "${art_dir}/palette.json")
  set(outputs "")

  macro(menu_picture item files extra_inputs)
    set(item_outputs "")
    foreach(file ${files})
      list(APPEND item_outputs "${out}/${file}")
    endforeach()
    add_custom_command(OUTPUT ${item_outputs}
      COMMAND contentgen menu "${art_dir}/palette.json" "${menus_file}" "${item}" "${out}"
      DEPENDS ${common_inputs} ${extra_inputs}
      COMMENT "Drawing ${item}"
      VERBATIM)
    list(APPEND outputs ${item_outputs})
  endmacro()

  menu_picture("ui/menu" "ui/menu.png;ui/menu.json" "")
  menu_picture("ui/icons" "ui/icons.png;ui/icons.json" "")
  menu_picture("ui/title" "ui/title.png" "")
  menu_picture("ui/house-banner" "ui/house-banner.png" "")
  list(APPEND common_inputs "${menus_file}")
  string(JSON background_count LENGTH "${menus_text}" backgrounds)
  math(EXPR last_background "${background_count} - 1")
  foreach(k RANGE ${last_background})
    string(JSON name MEMBER "${menus_text}" backgrounds ${k})
    menu_picture("ui/bg/${name}" "ui/bg/${name}.png" "")
  endforeach()
  string(JSON weapon_count LENGTH "${menus_text}" weapons)
  math(EXPR last_weapon "${weapon_count} - 1")
  foreach(k RANGE ${last_weapon})
    string(JSON id MEMBER "${menus_text}" weapons ${k})
    menu_picture("weapons/${id}" "weapons/${id}.png" "")
  endforeach()

  set(disc_keys "")
  foreach(song_id IN LISTS song_ids)
    string(FIND "${song_id}" "_" cut)
    if(cut GREATER 0)
      string(SUBSTRING "${song_id}" 0 ${cut} singer)
      list(APPEND disc_keys "${singer}")
    endif()
  endforeach()
  list(APPEND disc_keys tutorial kelundo default)
  list(REMOVE_DUPLICATES disc_keys)
  foreach(key IN LISTS disc_keys)
    # The record's label shows its singer's face, drawn from that character's description.
    string(JSON face ERROR_VARIABLE no_face GET "${menus_text}" discs ${key} face)
    if(no_face)
      set(face "${key}")
    endif()
    set(face_file "")
    if(EXISTS "${art_dir}/chars/${face}.json")
      set(face_file "${art_dir}/chars/${face}.json")
    endif()
    menu_picture("discs/${key}" "discs/${key}.png" "${face_file}")
  endforeach()
  set(${result} ${outputs} PARENT_SCOPE)
endfunction()
