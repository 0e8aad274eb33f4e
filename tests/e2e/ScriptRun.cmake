# Plays a script with the game binary on a fresh data folder and checks how the run ended.
# cmake -DGAME=<binary> -DSCRIPT=<file> -DDATA_DIR=<folder> -DARGS=<flag|flag|...> -DEXIT_CODE=<n>
#       [-DSTDERR_MATCHES=<regex>] [-DSTDOUT_MATCHES=<regex>] [-DSHOTS_DIR=<folder>] -P ScriptRun.cmake
# With SHOTS_DIR the game runs in that folder, emptied first: the script's screenshots land there.
string(REPLACE "|" ";" ARGS "${ARGS}")
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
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
