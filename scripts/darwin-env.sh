# Sourced by scripts/darwin-compile, darwin-link and darwin-cmake: how to build for macOS
# without a Mac. Headers, in this order: libc++'s (whose availability annotations are on
# for Apple targets, so a call that the deployment target's libc++ lacks is an error);
# Corvel's own XPC, libdispatch, uuid and C-library headers written from Apple's
# documented declarations (platform/darwin/include/); the build system's C headers of
# the target's architecture, standing in for the rest of Apple's C library.
darwin=platform/darwin/include
clang_bin=$(dirname "$(readlink -f "$(command -v clang++)")")
libcxx=$clang_bin/../include/c++/v1
[ -f "$libcxx/__config" ] || { echo "libc++ headers not found at $libcxx (scripts/setup installs them)"; exit 1; }
darwin_targets=(x86_64-apple-macos10.15 arm64-apple-macos11.0)
darwin_warnings=(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Werror)
ld64=$(command -v ld64.lld || command -v ld64.lld-14)
lipo=$(command -v llvm-lipo || command -v llvm-lipo-14)
otool=$(command -v llvm-otool || command -v llvm-otool-14)
llvm_nm=$(command -v llvm-nm || command -v llvm-nm-14)
install_name_tool=$(command -v llvm-install-name-tool || command -v llvm-install-name-tool-14)

darwin_libc() {  # TARGET: the C header folders of its architecture
  case "$1" in
    x86_64-*) darwin_libc_dirs=(/usr/include/x86_64-linux-gnu /usr/include) ;;
    arm64-*) darwin_libc_dirs=(/usr/aarch64-linux-gnu/include) ;;
  esac
  [ -d "${darwin_libc_dirs[0]}" ] || { echo "missing C headers for $1: ${darwin_libc_dirs[0]} (scripts/setup installs them)"; exit 1; }
}

darwin_flags() {  # TARGET: sets darwin_cxx, a clang++ command for the target
  darwin_libc "$1"
  local dir
  darwin_cxx=(clang++ -target "$1" -std=c++17 -stdlib=libc++ -nostdinc++ -isystem "$libcxx" -U__nonnull -U__nullable
              -D_GNU_SOURCE -isystem "$darwin")
  for dir in "${darwin_libc_dirs[@]}"; do darwin_cxx+=(-isystem "$dir"); done
  darwin_cxx+=(-Iinclude "${darwin_warnings[@]}")
}

# A sysroot for the linker and CMake: libSystem as Corvel's stub lists it
# (platform/darwin/libSystem.tbd), libc++ as this system's libc++ and libc++abi export
# it (a stub made from their symbol tables), and nlohmann-json, header-only, for the tool.
darwin_sysroot() {  # DIR
  local root=$1 lib
  lib=$clang_bin/../lib
  rm -rf "$root"
  mkdir -p "$root/usr/lib" "$root/usr/include" "$root/usr/share/cmake"
  grep -v '^#' platform/darwin/libSystem.tbd >"$root/usr/lib/libSystem.tbd"
  {
    echo '--- !tapi-tbd'
    echo 'tbd-version: 4'
    echo 'targets: [ x86_64-macos, arm64-macos ]'
    echo "install-name: '/usr/lib/libc++.1.dylib'"
    echo 'exports:'
    echo '  - targets: [ x86_64-macos, arm64-macos ]'
    printf '    symbols: [ '
    nm -D --defined-only "$lib/libc++.so.1" "$lib/libc++abi.so.1" |
      awk 'NF >= 3 {sub(/@.*/, "", $3); print "_" $3}' | sort -u | sed "s/.*/'&'/" | paste -sd, - | sed 's/,/, /g'
    echo ' ]'
    echo '...'
  } >"$root/usr/lib/libc++.tbd"
  if [ -d /usr/include/nlohmann ]; then
    ln -s /usr/include/nlohmann "$root/usr/include/nlohmann"
    ln -s /usr/share/cmake/nlohmann_json "$root/usr/share/cmake/nlohmann_json"
  fi
}

# CMake's cross toolchain for an architecture, over a sysroot made by darwin_sysroot.
darwin_cmake_toolchain() {  # ARCH SYSROOT
  darwin_toolchain=(--toolchain "$PWD/cmake/toolchains/darwin-cross.cmake" -DCORVEL_DARWIN_ARCH="$1"
                    -DCORVEL_DARWIN_SYSROOT="$2" -DCORVEL_DARWIN_LD64="$ld64"
                    -DCORVEL_DARWIN_INSTALL_NAME_TOOL="$install_name_tool")
}
