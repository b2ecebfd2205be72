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

# On Apple platforms the XPC calls that take an applier or a handler exist only with
# blocks, which Apple's clang has on by default; other compilers (GCC) have none.
if(APPLE)
  include(CheckCXXSourceCompiles)
  check_cxx_source_compiles("int main() { int (^block)(void) = ^{ return 0; }; return block(); }" CORVEL_COMPILER_HAS_BLOCKS)
  if(NOT CORVEL_COMPILER_HAS_BLOCKS)
    message(FATAL_ERROR "Corvel's XPC support needs a compiler with blocks on Apple platforms (the XPC appliers and "
                        "handlers are blocks), and ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER} has none: "
                        "configure with Apple's clang (-DCMAKE_CXX_COMPILER=clang++) or LLVM's clang")
  endif()
endif()
