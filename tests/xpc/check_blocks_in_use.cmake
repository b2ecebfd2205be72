# In a blocks build the description code must use the blocks runtime (its block literal
# refers to _NSConcreteStackBlock), and the platform stand-in must not depend on it.
#   cmake -DNM=... -DPLATFORM=<library> -DOBJECTS=<object>|<object>... -P check_blocks_in_use.cmake
string(REPLACE "|" ";" objects "${OBJECTS}")
list(FILTER objects INCLUDE REGEX "/xpc/description\\.cpp\\.o(bj)?$")
list(LENGTH objects count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "no single description object among: ${OBJECTS}")
endif()

execute_process(COMMAND ${NM} ${objects} OUTPUT_VARIABLE symbols RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR NOT symbols MATCHES "U _NSConcreteStackBlock")
  message(FATAL_ERROR "the description code uses no block:\n${symbols}")
endif()
message(STATUS "${objects}: U _NSConcreteStackBlock")

execute_process(COMMAND ${NM} -D ${PLATFORM} OUTPUT_VARIABLE symbols RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR symbols MATCHES "_Block_|_NSConcrete")
  message(FATAL_ERROR "the stand-in library depends on the blocks runtime:\n${symbols}")
endif()
message(STATUS "${PLATFORM}: no blocks runtime symbol")
