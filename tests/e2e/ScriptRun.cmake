# Plays a script with the game binary and checks how the run ended.
# cmake -DGAME=<binary> -DSCRIPT=<file> -DDATA_DIR=<folder> -DARGS=<flag|flag|...> -DEXIT_CODE=<n>
#       [-DKEEP_DATA=ON] [-DSTDERR_MATCHES=<regex>] [-DSTDOUT_MATCHES=<regex>] [-DSHOTS_DIR=<folder>]
#       [-DCLEAN_LOG=<allow-list file>] [-DPROGRESSION=<event|event|...>]
#       [-DSTORE_SQL=<file> -DSQLITE3=<shell>] -P ScriptRun.cmake
# KEEP_DATA plays on the folder an earlier run left; else the folder starts empty. With
# SHOTS_DIR the game runs in that folder, emptied first: the script's screenshots land there.
# CLEAN_LOG fails the run on any error line and on any warning no line of the allow-list (one
# regular expression a line, # for comments) matches. PROGRESSION is the whole list of analytics
# progression events the folder holds at the end, as "start:NAME" or "complete:NAME".
# STORE_SQL is run by the sqlite3 shell on the folder's settings.db before the game starts: a
# store as a player's long use (or a hand edit) may have left it.
string(REPLACE "|" ";" ARGS "${ARGS}")
if(NOT KEEP_DATA)
  file(REMOVE_RECURSE "${DATA_DIR}")
endif()
file(MAKE_DIRECTORY "${DATA_DIR}")
if(DEFINED STORE_SQL)
  execute_process(COMMAND "${SQLITE3}" "${DATA_DIR}/settings.db" INPUT_FILE "${STORE_SQL}"
                  RESULT_VARIABLE sql_rc ERROR_VARIABLE sql_err)
  if(NOT sql_rc EQUAL 0)
    message(FATAL_ERROR "the store could not be written from ${STORE_SQL}: ${sql_err}")
  endif()
endif()
set(work_dir "${CMAKE_CURRENT_BINARY_DIR}")
if(DEFINED SHOTS_DIR)
  file(REMOVE_RECURSE "${SHOTS_DIR}")
  file(MAKE_DIRECTORY "${SHOTS_DIR}")
  set(work_dir "${SHOTS_DIR}")
endif()
execute_process(
  COMMAND "${GAME}" --headless ${ARGS} --script "${SCRIPT}" --data-dir "${DATA_DIR}"
  WORKING_DIRECTORY "${work_dir}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
message("${out}")
if(NOT rc EQUAL EXIT_CODE)
  message(FATAL_ERROR "the game exited with ${rc}, not ${EXIT_CODE}:\n${err}")
endif()
if(DEFINED STDERR_MATCHES AND NOT err MATCHES "${STDERR_MATCHES}")
  message(FATAL_ERROR "stderr does not match '${STDERR_MATCHES}':\n${err}")
endif()
if(DEFINED STDOUT_MATCHES AND NOT out MATCHES "${STDOUT_MATCHES}")
  message(FATAL_ERROR "stdout does not match '${STDOUT_MATCHES}'")
endif()
if(DEFINED CLEAN_LOG)
  file(STRINGS "${CLEAN_LOG}" allowed REGEX "^[^#]")
  string(REPLACE ";" "\\;" err "${err}")
  string(REPLACE "\n" ";" lines "${err}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^\\[error\\]")
      message(FATAL_ERROR "the log has an error line: ${line}")
    elseif(line MATCHES "^\\[warning\\]")
      set(known OFF)
      foreach(pattern IN LISTS allowed)
        if(line MATCHES "${pattern}")
          set(known ON)
        endif()
      endforeach()
      if(NOT known)
        message(FATAL_ERROR "the log has a warning outside ${CLEAN_LOG}: ${line}")
      endif()
    endif()
  endforeach()
endif()
if(DEFINED PROGRESSION)
  string(REPLACE "|" ";" expected "${PROGRESSION}")
  file(STRINGS "${DATA_DIR}/analytics.jsonl" events REGEX "\"event\":\"progression\"")
  set(seen)
  foreach(event IN LISTS events)
    string(JSON status GET "${event}" status)
    string(JSON name GET "${event}" name)
    list(APPEND seen "${status}:${name}")
  endforeach()
  if(NOT seen STREQUAL expected)
    message(FATAL_ERROR "analytics progression events:\n  ${seen}\nnot:\n  ${expected}")
  endif()
endif()
