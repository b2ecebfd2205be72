# Makes corvel's own man page and completion scripts with the built corvel, from its own
# help text:  cmake -DCORVEL=<corvel> -DOUT=<directory> -P own_documents.cmake
file(MAKE_DIRECTORY "${OUT}")
function(run_corvel output)
  execute_process(COMMAND "${CORVEL}" ${ARGN} OUTPUT_FILE "${OUT}/${output}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "corvel ${ARGN} failed (${status})")
  endif()
endfunction()
run_corvel(corvel-help.txt --help)
run_corvel(corvel.1 man "${OUT}/corvel-help.txt")
run_corvel(corvel.bash completion bash "${OUT}/corvel-help.txt")
run_corvel(_corvel completion zsh "${OUT}/corvel-help.txt")
run_corvel(corvel.fish completion fish "${OUT}/corvel-help.txt")
