# In a blocks build the description code must use the blocks runtime (its block literal
# refers to _NSConcreteGlobalBlock when it captures nothing that lives on the stack, as
# clang makes a non-escaping block, or to _NSConcreteStackBlock otherwise), and the
# platform stand-in's objects must not depend on it.
#   cmake -DNM=... -DPLATFORM=<stand-in archive> -DOBJECTS=<object>|<object>... -P check_blocks_in_use.cmake
string(REPLACE "|" ";" objects "${OBJECTS}")
list(FILTER objects INCLUDE REGEX "/xpc/description\\.cpp\\.o(bj)?$")
list(LENGTH objects count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "no single description object among: ${OBJECTS}")
endif()

execute_process(COMMAND ${NM} ${objects} OUTPUT_VARIABLE symbols RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR NOT symbols MATCHES "U _NSConcrete(Global|Stack)Block")
  message(FATAL_ERROR "the description code uses no block:\n${symbols}")
endif()
string(REGEX MATCH "U _NSConcrete(Global|Stack)Block" kind "${symbols}")
message(STATUS "${objects}: ${kind}")

execute_process(COMMAND ${NM} ${PLATFORM} OUTPUT_VARIABLE symbols RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR symbols MATCHES "_Block_|_NSConcrete")
  message(FATAL_ERROR "the stand-in depends on the blocks runtime:\n${symbols}")
endif()
message(STATUS "${PLATFORM}: no blocks runtime symbol")
