# Blocks, which Apple's compilers have on by default. With CORVEL_WITH_BLOCKS the
# library's sources and the tests compile with clang's -fblocks, so that the block forms
# of the platform's appliers and handlers are the ones in use, as on macOS, and link the
# blocks runtime (the system's on Apple platforms, BlocksRuntime elsewhere). The platform
# stand-in itself is built without blocks. corvel_blocks is empty when the option is off.
add_library(corvel_blocks INTERFACE)
if(CORVEL_WITH_BLOCKS)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "CORVEL_WITH_BLOCKS needs clang (-fblocks); configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  target_compile_options(corvel_blocks INTERFACE -fblocks)
  if(NOT APPLE)
    find_library(CORVEL_BLOCKS_RUNTIME NAMES BlocksRuntime REQUIRED)
    target_link_libraries(corvel_blocks INTERFACE ${CORVEL_BLOCKS_RUNTIME})
  endif()
endif()
