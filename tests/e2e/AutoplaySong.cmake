# Plays one built-in song headless with --autoplay and checks its result: every tile of the
# chart spawned, every player's tile hit and rated PERFECT, no miss, accuracy 100.
# cmake -DGAME=<game binary> -DSONG=<id> -DDIFFICULTY=<d> -DDATA_DIR=<folder> -P AutoplaySong.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
execute_process(
  COMMAND "${GAME}" --headless --autoplay --song "${SONG}" --difficulty "${DIFFICULTY}" --data-dir "${DATA_DIR}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game exited with ${rc}:\n${err}")
endif()
if(NOT out MATCHES "song [^:]+: result")
  message(FATAL_ERROR "the song did not reach its result")
endif()
if(NOT out MATCHES "tiles spawned ([0-9]+) of ([0-9]+)" OR NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2)
  message(FATAL_ERROR "not every tile of the chart was spawned")
endif()
if(NOT out MATCHES "player tiles ([0-9]+), hits ([0-9]+), misses 0\n" OR NOT CMAKE_MATCH_1 EQUAL CMAKE_MATCH_2
   OR CMAKE_MATCH_1 EQUAL 0)
  message(FATAL_ERROR "not every player's tile was hit, or some were missed")
endif()
set(player_tiles ${CMAKE_MATCH_1})
if(NOT out MATCHES "perfects ([0-9]+) " OR NOT CMAKE_MATCH_1 EQUAL player_tiles)
  message(FATAL_ERROR "not every hit was PERFECT")
endif()
if(NOT out MATCHES "accuracy 100\n")
  message(FATAL_ERROR "the accuracy is not 100")
endif()
