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
check_runs() {  # PROGRAM HOW
  local out
  out=$("$1") || fail "$2 consumer did not run"
  [ "$out" = "$expected" ] || fail "$2 consumer printed: $out"
  if [ "$kind" = static ] && readelf -d "$1" | grep 'NEEDED.*libcorvel' >/dev/null; then
    fail "$2 consumer needs a shared libcorvel: $(readelf -d "$1" | grep NEEDED)"
  fi
}

cmake --install "$build" --prefix "$prefix" >/dev/null

# The stand-in's headers go to Corvel's own folder, never to the top of a shared prefix,
# and the calls that only tests need are not installed at all.
for stray in "$prefix/include/xpc" "$prefix/include/dispatch"; do
  if [ -e "$stray" ]; then echo "installed into the top of the prefix: $stray"; exit 1; fi
done
if [ -n "$(find "$prefix" -name 'corvel_standin*')" ]; then echo "installed the test-only stand-in headers"; exit 1; fi

# find_package(corvel CONFIG REQUIRED)
cmake -S "$consumer" -B "$work/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$work/cmake-build" >/dev/null
check_runs "$work/cmake-build/consumer" find_package

# pkg-config --cflags --libs corvel (--static for the static library)
export PKG_CONFIG_PATH
PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name corvel.pc | head -n 1)")
libdir=$(pkg-config --variable=libdir corvel)
if [ "$kind" = static ]; then
  # shellcheck disable=SC2046
  "$cxx" -std=c++17 "$consumer/main.cpp" -o "$work/pkg-consumer" $(pkg-config --cflags --libs --static corvel)
  check_runs "$work/pkg-consumer" pkg-config
else
  # Outside the loader's path the program needs LD_LIBRARY_PATH, or an rpath at link time.
  # shellcheck disable=SC2046
  "$cxx" -std=c++17 "$consumer/main.cpp" -o "$work/pkg-consumer" $(pkg-config --cflags --libs corvel)
  if (unset LD_LIBRARY_PATH; "$work/pkg-consumer") >/dev/null 2>&1; then
    fail "ran without LD_LIBRARY_PATH or an rpath: is the prefix on the loader's path?"
  fi
  LD_LIBRARY_PATH="$libdir" check_runs "$work/pkg-consumer" "pkg-config (LD_LIBRARY_PATH)"
  # shellcheck disable=SC2046
  "$cxx" -std=c++17 "$consumer/main.cpp" -o "$work/pkg-consumer-rpath" $(pkg-config --cflags --libs corvel) \
         -Wl,-rpath,"$libdir"
  check_runs "$work/pkg-consumer-rpath" "pkg-config (rpath)"
fi
echo "installed $kind package consumed through find_package and pkg-config"
