# Sourced by scripts/darwin-compile and scripts/darwin-link: how to compile for macOS
# without a Mac. darwin_flags TARGET sets the array darwin_cxx to a clang++ command for
# that target: libc++'s headers (availability checks on for Apple targets), then
# Corvel's own XPC, libdispatch, uuid and C-library headers for Darwin
# (platform/darwin/include/), then the build system's C headers of the target's
# architecture standing in for the rest of Apple's C library.
darwin=platform/darwin/include
libcxx=$(dirname "$(readlink -f "$(command -v clang++)")")/../include/c++/v1
[ -f "$libcxx/__config" ] || { echo "libc++ headers not found at $libcxx (scripts/setup installs them)"; exit 1; }
darwin_targets=(x86_64-apple-macos10.15 arm64-apple-macos11.0)
darwin_warnings=(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Werror)

darwin_flags() {  # TARGET
  local libc
  case "$1" in
    x86_64-*) libc=/usr/include/x86_64-linux-gnu ;;
    arm64-*) libc=/usr/aarch64-linux-gnu/include ;;
  esac
  [ -d "$libc" ] || { echo "missing C headers for $1: $libc (scripts/setup installs them)"; exit 1; }
  darwin_cxx=(clang++ -target "$1" -std=c++17 -stdlib=libc++ -nostdinc++ -isystem "$libcxx" -U__nonnull -U__nullable
              -D_GNU_SOURCE -isystem "$darwin" -isystem "$libc" -Iinclude "${darwin_warnings[@]}")
}
