add_compile_options(-Wall -Wextra -Wpedantic)
if(IVORAK_WERROR)
  add_compile_options(-Werror)
endif()

if(IVORAK_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(IVORAK_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT IVORAK_SANITIZE STREQUAL "")
  message(FATAL_ERROR "IVORAK_SANITIZE must be empty, 'address' or 'thread'")
endif()

# Every library of a fuzz tree reports its coverage to libFuzzer; only the targets link its main.
# clang 14 cannot emit UBSan's function-type check beside coroutine frames ("Cannot represent a
# difference across sections"), so that one check stays off there.
if(IVORAK_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()
