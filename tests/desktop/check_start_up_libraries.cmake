# cmake -DREADELF=... -DPROGRAM=... -P check_start_up_libraries.cmake: the program does not load
# libcurl or SDL2_mixer when it starts (it opens them when a request or a sound engine needs them),
# since they and what they pull in are most of a short headless run's start-up.
execute_process(COMMAND "${READELF}" --dynamic "${PROGRAM}"
                OUTPUT_VARIABLE table RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${READELF} failed on ${PROGRAM}")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]*\\]" needed "${table}")
message(STATUS "${PROGRAM} needs at start-up: ${needed}")
foreach(library IN ITEMS libcurl libSDL2_mixer)
  if(needed MATCHES "\\[${library}[.-]")
    message(FATAL_ERROR "${library} is linked into ${PROGRAM}: it must be opened when needed")
  endif()
endforeach()
