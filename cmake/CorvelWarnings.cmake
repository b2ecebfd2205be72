# Warning flags for the project's own targets, applied PRIVATE through an interface
# target so that consumers of the installed library never inherit them.
add_library(corvel_warnings INTERFACE)
target_compile_options(corvel_warnings INTERFACE
  $<$<OR:$<CXX_COMPILER_ID:GNU>,$<CXX_COMPILER_ID:Clang>,$<CXX_COMPILER_ID:AppleClang>>:
    -Wall -Wextra -Wpedantic -Wshadow>
  $<$<BOOL:${CORVEL_WARNINGS_AS_ERRORS}>:-Werror>)
