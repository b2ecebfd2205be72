# Warning and sanitizer flags for the project's own targets, applied PRIVATE through an
# interface target so that consumers of the library (installed, or built inside a parent
# project) never inherit them.
add_library(corvel_warnings INTERFACE)
target_compile_options(corvel_warnings INTERFACE
  $<$<OR:$<CXX_COMPILER_ID:GNU>,$<CXX_COMPILER_ID:Clang>,$<CXX_COMPILER_ID:AppleClang>>:
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion>
  $<$<BOOL:${CORVEL_WARNINGS_AS_ERRORS}>:-Werror>)
if(CORVEL_SANITIZE)
  target_compile_options(corvel_warnings INTERFACE
    -fsanitize=${CORVEL_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(corvel_warnings INTERFACE -fsanitize=${CORVEL_SANITIZE})
endif()

# The installed targets take the same flags directly: linking corvel_warnings would make
# it part of their exported (static) link interface.
function(corvel_own_flags target)
  target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:corvel_warnings,INTERFACE_COMPILE_OPTIONS>)
  target_link_options(${target} PRIVATE $<TARGET_PROPERTY:corvel_warnings,INTERFACE_LINK_OPTIONS>)
endfunction()
