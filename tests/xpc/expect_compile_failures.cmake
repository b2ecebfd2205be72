# Builds the target PREFIX0, which must compile, and then each target PREFIX<N> for N in
# CASES (comma-separated), which must fail with an error on the line of SOURCE that is
# marked "// case N": a failure anywhere else does not count.
#   cmake -DBUILD_DIR=... -DCONFIG=... -DSOURCE=... -DPREFIX=... -DCASES=1,2 -P expect_compile_failures.cmake
function(build target result output)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --config ${CONFIG} --target ${target}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

build(${PREFIX}0 code out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the file without a case does not compile:\n${out}")
endif()

file(READ ${SOURCE} text)
get_filename_component(file_name ${SOURCE} NAME)
string(REPLACE "," ";" cases "${CASES}")
foreach(case IN LISTS cases)
  string(FIND "${text}" "// case ${case}\n" marker)
  if(marker EQUAL -1)
    message(FATAL_ERROR "no line marked case ${case} in ${SOURCE}")
  endif()
  string(SUBSTRING "${text}" 0 ${marker} before)
  string(REGEX MATCHALL "\n" breaks "${before}")
  list(LENGTH breaks line)
  math(EXPR line "${line} + 1")

  build(${PREFIX}${case} code out)
  if(code EQUAL 0)
    message(FATAL_ERROR "case ${case} (${file_name}:${line}) compiles")
  endif()
  if(NOT out MATCHES "${file_name}:${line}:[0-9]+: error")
    message(FATAL_ERROR "case ${case} fails, but not on its line ${line}:\n${out}")
  endif()
  message(STATUS "case ${case}: no compile, as it should be (${file_name}:${line})")
endforeach()
