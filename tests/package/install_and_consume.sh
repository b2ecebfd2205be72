#!/usr/bin/env bash
# usage: install_and_consume.sh BUILD_DIR CONSUMER_SOURCE CXX WORK_DIR [static]
# Installs a Corvel build into a fresh prefix and builds and runs the consumer against it,
# through find_package(corvel CONFIG) and through pkg-config as the README shows. With
# "static" the build is of a static libcorvel, and the consumers must not need a
# shared one.
set -euo pipefail
build=$1 consumer=$2 cxx=$3 work=$4 kind=${5:-shared}
rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"
expected='["a", "b"] 3 true 7 true'
fail() { echo "$kind library: $*"; exit 1; }
# The loader's search variable and the libraries a program or library names, by the
# tools of the system this runs on.
if [ "$(uname)" = Darwin ]; then
  loader_path=DYLD_LIBRARY_PATH
  needed() { otool -L "$1" | tail -n +2 | awk '{print $1}'; }
else
  loader_path=LD_LIBRARY_PATH
  needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
fi
# A program loads libcorvel alone of Corvel's libraries (the platform stand-in is part of
# it), and no libuuid; a program of the static library loads none.
check_needed() {  # FILE HOW [library]
  local libs corvel
  libs=$(needed "$1")
  corvel=$(echo "$libs" | grep -c corvel || true)
  if [ "$kind" = static ] || [ "${3:-}" = library ]; then
    [ "$corvel" -eq 0 ] || fail "$2 needs a shared Corvel library: $libs"
  else
    [ "$corvel" -eq 1 ] || fail "$2 does not name exactly one Corvel library: $libs"
  fi
  if echo "$libs" | grep -e corvel_platform -e uuid >/dev/null; then fail "$2 needs more than libcorvel: $libs"; fi
}
check_runs() {  # PROGRAM HOW [VARIABLE=VALUE]: the program run with that variable set
  local out
  out=$(env ${3:+"$3"} "$1") || fail "$2 consumer did not run"
  [ "$out" = "$expected" ] || fail "$2 consumer printed: $out"
  check_needed "$1" "$2 consumer"
}

cmake --install "$build" --prefix "$prefix" >/dev/null

# The runtime component is the shared library as programs load it, and nothing else.
if [ "$kind" = shared ]; then
  cmake --install "$build" --prefix "$work/runtime" --component runtime >/dev/null
  runtime=$(cd "$work/runtime" && find . \( -type f -o -type l \) | sort | tr '\n' ' ')
  case "$runtime" in
    "./lib/libcorvel.so.0 ./lib/libcorvel.so.0.1.0 "|"./lib/libcorvel.0.1.0.dylib ./lib/libcorvel.0.dylib ") ;;
    */lib/*/libcorvel.so.0\ */lib/*/libcorvel.so.0.1.0\ ) ;;
    *) fail "the runtime component holds: $runtime" ;;
  esac
fi

# The installed tool runs from its prefix without the loader's variable: it holds the
# library and loads no Corvel library.
if [ -x "$prefix/bin/corvel" ]; then
  (unset LD_LIBRARY_PATH DYLD_LIBRARY_PATH; "$prefix/bin/corvel" --version >/dev/null) ||
    fail "the installed corvel does not run"
  tool_libs=$(needed "$prefix/bin/corvel")
  if echo "$tool_libs" | grep -e corvel -e uuid >/dev/null; then fail "the installed corvel loads: $tool_libs"; fi
fi

# The stand-in's headers go to Corvel's own folder, never to the top of a shared prefix,
# and the calls that only tests need are not installed at all.
for stray in "$prefix/include/xpc" "$prefix/include/dispatch"; do
  if [ -e "$stray" ]; then echo "installed into the top of the prefix: $stray"; exit 1; fi
done
if [ -n "$(find "$prefix" -name 'corvel_standin*')" ]; then echo "installed the test-only stand-in headers"; exit 1; fi
if [ -n "$(find "$prefix" -name '*corvel_platform*')" ]; then echo "installed a stand-in library"; exit 1; fi
if [ "$kind" = shared ]; then
  library=$(find "$prefix" -name 'libcorvel.so.*.*' -o -name 'libcorvel.*.dylib' | head -n 1)
  [ -n "$library" ] || fail "no shared library installed"
  check_needed "$library" "the installed library" library
fi

# find_package(corvel CONFIG REQUIRED)
cmake -S "$consumer" -B "$work/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$work/cmake-build" >/dev/null
check_runs "$work/cmake-build/consumer" find_package

# pkg-config --cflags --libs corvel (--static for the static library)
export PKG_CONFIG_PATH
PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name corvel.pc | head -n 1)")
libdir=$(pkg-config --variable=libdir corvel)
# Corvel's own include folder only: its XPC and dispatch headers find the stand-in's.
cflags=$(pkg-config --cflags corvel)
case "$cflags" in
  *platform*|*xpc*|*dispatch*) fail "pkg-config --cflags adds a platform folder: $cflags" ;;
esac
if [ "$kind" = static ]; then
  # shellcheck disable=SC2046
  "$cxx" -std=c++17 "$consumer/main.cpp" -o "$work/pkg-consumer" $(pkg-config --cflags --libs --static corvel)
  check_runs "$work/pkg-consumer" pkg-config
else
  # Outside the loader's path the program needs the loader's variable, or an rpath.
  # shellcheck disable=SC2046
  "$cxx" -std=c++17 "$consumer/main.cpp" -o "$work/pkg-consumer" $(pkg-config --cflags --libs corvel)
  if (unset "$loader_path"; "$work/pkg-consumer") >/dev/null 2>&1; then
    fail "ran without $loader_path or an rpath: is the prefix on the loader's path?"
  fi
  check_runs "$work/pkg-consumer" "pkg-config ($loader_path)" "$loader_path=$libdir"
  # shellcheck disable=SC2046
  "$cxx" -std=c++17 "$consumer/main.cpp" -o "$work/pkg-consumer-rpath" $(pkg-config --cflags --libs corvel) \
         -Wl,-rpath,"$libdir"
  check_runs "$work/pkg-consumer-rpath" "pkg-config (rpath)"
fi
echo "installed $kind package consumed through find_package and pkg-config"
