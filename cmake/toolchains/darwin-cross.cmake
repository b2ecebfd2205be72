# Cross toolchain: Corvel for macOS, built on Linux with clang and lld's Mach-O linker,
# for the Darwin checks (scripts/darwin-compile, scripts/darwin-cmake). Headers as
# scripts/darwin-env.sh gives them: libc++'s first, then Corvel's own Darwin headers,
# then the build system's C headers; and a sysroot that darwin_sysroot prepares:
# usr/lib/libSystem.tbd (Corvel's stub), usr/lib/libc++.tbd, and the header-only
# packages that Corvel's tool finds there (nlohmann-json). Not for use on a Mac, whose
# own toolchain needs none of this.
#   -DCORVEL_DARWIN_SYSROOT=<dir> -DCORVEL_DARWIN_ARCH=x86_64|arm64|universal
# universal builds both slices (x86_64 and arm64) in one, as CMAKE_OSX_ARCHITECTURES
# does on a Mac; clang then combines them with a lipo found on the PATH (llvm-lipo).
set(CMAKE_SYSTEM_NAME Darwin)
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CORVEL_DARWIN_ARCH CORVEL_DARWIN_SYSROOT CORVEL_DARWIN_LD64 CORVEL_DARWIN_INSTALL_NAME_TOOL)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
# The C headers of each architecture (scripts/darwin-env.sh, darwin_libc).
set(corvel_libc_x86_64 "-isystem /usr/include/x86_64-linux-gnu -isystem /usr/include")
set(corvel_libc_arm64 "-isystem /usr/aarch64-linux-gnu/include")
if(CORVEL_DARWIN_ARCH STREQUAL "universal")
  set(CMAKE_OSX_ARCHITECTURES "x86_64;arm64" CACHE STRING "Both slices")
  set(CMAKE_OSX_DEPLOYMENT_TARGET 10.15)  # arm64 slices start at macOS 11.0 whatever it says
  set(corvel_triple_arch x86_64)
  set(corvel_libc "-Xarch_x86_64 -isystem/usr/include/x86_64-linux-gnu -Xarch_x86_64 -isystem/usr/include -Xarch_arm64 -isystem/usr/aarch64-linux-gnu/include")
elseif(CORVEL_DARWIN_ARCH STREQUAL "arm64")
  set(CMAKE_OSX_ARCHITECTURES arm64 CACHE STRING "One slice")
  set(CMAKE_OSX_DEPLOYMENT_TARGET 11.0)
  set(corvel_triple_arch arm64)
  set(corvel_libc "${corvel_libc_arm64}")
else()
  set(CMAKE_OSX_ARCHITECTURES x86_64 CACHE STRING "One slice")
  set(CMAKE_OSX_DEPLOYMENT_TARGET 10.15)
  set(corvel_triple_arch x86_64)
  set(corvel_libc "${corvel_libc_x86_64}")
endif()
set(CMAKE_SYSTEM_PROCESSOR ${corvel_triple_arch})
set(CMAKE_OSX_SYSROOT ${CORVEL_DARWIN_SYSROOT})
set(corvel_target "")
if(CORVEL_DARWIN_ARCH STREQUAL "universal")
  # CMake passes the -arch flags only without a compiler target; the target, for the
  # platform, goes into the flags instead, and each -arch picks its slice.
  set(corvel_target "--target=x86_64-apple-macos10.15 ")
else()
  set(CMAKE_C_COMPILER_TARGET ${corvel_triple_arch}-apple-macos${CMAKE_OSX_DEPLOYMENT_TARGET})
  set(CMAKE_CXX_COMPILER_TARGET ${corvel_triple_arch}-apple-macos${CMAKE_OSX_DEPLOYMENT_TARGET})
endif()
get_filename_component(corvel_toolchain_dir ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
execute_process(COMMAND sh -c "dirname $(readlink -f $(command -v clang++))" OUTPUT_VARIABLE corvel_clang_bin
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(corvel_headers "-U__nonnull -U__nullable -D_GNU_SOURCE -isystem ${corvel_toolchain_dir}/platform/darwin/include ${corvel_libc}")
set(CMAKE_C_FLAGS_INIT "${corvel_target}${corvel_headers}")
set(CMAKE_CXX_FLAGS_INIT "${corvel_target}-stdlib=libc++ -nostdinc++ -isystem ${corvel_clang_bin}/../include/c++/v1 ${corvel_headers}")
# Programs (the tool, the examples, consumers) use more of the C library than the stub
# libSystem lists, which holds the library's calls only: their undefined symbols are left
# to the loader, as they are never run here. The library itself links strictly.
set(CMAKE_EXE_LINKER_FLAGS_INIT "${corvel_target}-fuse-ld=lld --ld-path=${CORVEL_DARWIN_LD64} -mlinker-version=609 -stdlib=libc++ -Wl,-undefined,dynamic_lookup")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${corvel_target}-fuse-ld=lld --ld-path=${CORVEL_DARWIN_LD64} -mlinker-version=609 -stdlib=libc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${corvel_target}-fuse-ld=lld --ld-path=${CORVEL_DARWIN_LD64} -mlinker-version=609 -stdlib=libc++")
set(CMAKE_INSTALL_NAME_TOOL ${CORVEL_DARWIN_INSTALL_NAME_TOOL})
set(CMAKE_FIND_ROOT_PATH ${CORVEL_DARWIN_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_USER_MAKE_RULES_OVERRIDE ${CMAKE_CURRENT_LIST_DIR}/darwin-cross-rules.cmake)
