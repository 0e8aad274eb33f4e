# Plays a built-in song headless (--song) over a data folder holding one broken copy of its
# files, and checks the run fails at once, saying why.
# cmake -DGAME=<binary> -DSONG=<id> -DDATA_DIR=<folder> -DPLANT=<file in the folder> -DTEXT=<its content>
#       -DSTDERR_MATCHES=<regex> -P BrokenSongRun.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(WRITE "${DATA_DIR}/${PLANT}" "${TEXT}")
execute_process(
  COMMAND "${GAME}" --headless --autoplay --song "${SONG}" --data-dir "${DATA_DIR}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
message("${out}")
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "the game exited with ${rc}, not 1:\n${err}")
endif()
if(NOT err MATCHES "${STDERR_MATCHES}")
  message(FATAL_ERROR "stderr does not match '${STDERR_MATCHES}':\n${err}")
endif()
