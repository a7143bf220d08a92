# cmake -DNM=... -DLIBRARY=... -P check_exports.cmake: the library's defined dynamic symbols are
# exactly JNI_OnLoad and JNI_OnUnload.
execute_process(COMMAND "${NM}" -D --defined-only "${LIBRARY}"
                OUTPUT_VARIABLE table RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REGEX REPLACE "\n$" "" table "${table}")
string(REPLACE "\n" ";" lines "${table}")
set(exported "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^.* " "" name "${line}")
  list(APPEND exported "${name}")
endforeach()
list(SORT exported)
message(STATUS "exported by ${LIBRARY}:\n${table}")
if(NOT exported STREQUAL "JNI_OnLoad;JNI_OnUnload")
  message(FATAL_ERROR "expected only JNI_OnLoad and JNI_OnUnload, found: ${exported}")
endif()
