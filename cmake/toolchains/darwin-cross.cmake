# Cross toolchain: Corvel for macOS, built on Linux with clang and lld's Mach-O linker,
# for the Darwin CMake check (scripts/darwin-cmake). Headers as scripts/darwin-env.sh
# gives them (libc++, Corvel's own Darwin headers, the build system's C headers), and a
# sysroot that scripts/darwin-cmake prepares: usr/lib/libSystem.tbd (Corvel's stub) and
# usr/lib/libc++.tbd. Not for use on a Mac, whose own toolchain needs none of this.
#   -DCORVEL_DARWIN_SYSROOT=<dir> -DCORVEL_DARWIN_ARCH=x86_64|arm64
set(CMAKE_SYSTEM_NAME Darwin)
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CORVEL_DARWIN_ARCH CORVEL_DARWIN_SYSROOT CORVEL_DARWIN_LD64 CORVEL_DARWIN_INSTALL_NAME_TOOL)
set(CMAKE_SYSTEM_PROCESSOR ${CORVEL_DARWIN_ARCH})
set(CMAKE_SYSTEM_VERSION 19.0)  # Darwin 19, macOS 10.15: run paths and install names
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_OSX_ARCHITECTURES ${CORVEL_DARWIN_ARCH})
if(CORVEL_DARWIN_ARCH STREQUAL "arm64")
  set(CMAKE_OSX_DEPLOYMENT_TARGET 11.0)
  set(corvel_libc /usr/aarch64-linux-gnu/include)
else()
  set(CMAKE_OSX_DEPLOYMENT_TARGET 10.15)
  set(corvel_libc /usr/include/x86_64-linux-gnu)
endif()
set(CMAKE_OSX_SYSROOT ${CORVEL_DARWIN_SYSROOT})
set(CMAKE_C_COMPILER_TARGET ${CORVEL_DARWIN_ARCH}-apple-macos${CMAKE_OSX_DEPLOYMENT_TARGET})
set(CMAKE_CXX_COMPILER_TARGET ${CORVEL_DARWIN_ARCH}-apple-macos${CMAKE_OSX_DEPLOYMENT_TARGET})
get_filename_component(corvel_toolchain_dir ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
execute_process(COMMAND sh -c "dirname $(readlink -f $(command -v clang++))" OUTPUT_VARIABLE corvel_clang_bin
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(corvel_headers "-U__nonnull -U__nullable -D_GNU_SOURCE -isystem ${corvel_toolchain_dir}/platform/darwin/include -isystem ${corvel_libc}")
set(CMAKE_C_FLAGS_INIT "${corvel_headers}")
set(CMAKE_CXX_FLAGS_INIT "-stdlib=libc++ -nostdinc++ -isystem ${corvel_clang_bin}/../include/c++/v1 ${corvel_headers}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld --ld-path=${CORVEL_DARWIN_LD64} -mlinker-version=609 -stdlib=libc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-fuse-ld=lld --ld-path=${CORVEL_DARWIN_LD64} -mlinker-version=609 -stdlib=libc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-fuse-ld=lld --ld-path=${CORVEL_DARWIN_LD64} -mlinker-version=609 -stdlib=libc++")
set(CMAKE_INSTALL_NAME_TOOL ${CORVEL_DARWIN_INSTALL_NAME_TOOL})
set(CMAKE_FIND_ROOT_PATH ${CORVEL_DARWIN_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(CMAKE_SHARED_LIBRARY_RUNTIME_C_FLAG "-Wl,-rpath,")  # run paths, as CMake sets them for a Mac
