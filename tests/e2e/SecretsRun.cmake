# Two short runs whose settings, command line and remote values carry planted secrets (a
# backend key and secret, a password and a token in addresses), checked over game.log and
# stderr: none of the secrets may show, while the lines that would have shown them are there.
# cmake -DGAME=<binary> -DSCRIPT=<file> -DDATA_DIR=<folder> -P SecretsRun.cmake
set(secrets PlantedKey12 PlantedSecretPlantedSecret0123 PlantedPassword PlantedToken PlantedSig PlantedOverride)


function(secrets_run name settings remote_values expected_lines)
  set(dir "${DATA_DIR}/${name}")
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}")
  file(WRITE "${dir}/sdk-settings.json" "${settings}")
  if(remote_values)
    file(WRITE "${dir}/remote-values.json" "${remote_values}")
  endif()
  execute_process(
    COMMAND "${GAME}" --headless --seed 1 --sdk "backend.credentialSecret.=PlantedOverride" --script "${SCRIPT}" --data-dir "${dir}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${name}: the game exited with ${rc}:\n${err}")
  endif()
  file(READ "${dir}/game.log" log)
  foreach(secret IN LISTS secrets)
    foreach(where err out log)
      string(FIND "${${where}}" "${secret}" at)
      if(NOT at EQUAL -1)
        string(SUBSTRING "${${where}}" ${at} 200 around)
        message(FATAL_ERROR "run ${name}: '${secret}' shows in ${where}: ...${around}")
      endif()
    endforeach()
  endforeach()
  foreach(line IN LISTS expected_lines)
    string(FIND "${log}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "run ${name}: game.log has no line with '${line}':\n${log}")
    endif()
  endforeach()
endfunction()

# The backend's own callback address as the remote-values address, with a password and a
# token besides; nothing listens on its port.
secrets_run(remote-address
  [=[{"backend": {"apiKey": "PlantedKey12", "credentialSecret": "PlantedSecretPlantedSecret0123", "serviceDomain": "localhost"},
     "analytics": {"remoteValuesUrl": "https://player:PlantedPassword@127.0.0.1:9/callback/PlantedKey12/SS/PlantedSecretPlantedSecret0123?token=PlantedToken",
                   "remoteValuesTimeoutSeconds": 2}}]=]
  ""
  "SDK settings: the override of 'backend.credentialSecret.';Remote values: https://127.0.0.1:9 failed")

# Remote values that turn the backend on and carry addresses with secrets in their keys and
# values; the backend and its bucket refuse every connection.
secrets_run(remote-values
  [=[{"backend": {"apiKey": "PlantedKey12", "credentialSecret": "PlantedSecretPlantedSecret0123", "serviceDomain": "localhost",
                 "bucketUrl": "https://player:PlantedPassword@127.0.0.1:9"}}]=]
  [=[{"ISCLLAPI": "1", "MAXHEL": "https://player:PlantedPassword@cdn.test/x?sig=PlantedSig",
      "https://cdn.test/a?token=PlantedToken\r\n[error] FAKE": {}}]=]
  "Error While Sending: ;Try to use backup server;RemoteConfig :: MAXHEL = 'https://cdn.test/x';Remote values: 'https://cdn.test/a\\r\\n[error] FAKE'")
