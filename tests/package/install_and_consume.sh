#!/usr/bin/env bash
# usage: install_and_consume.sh BUILD_DIR CONSUMER_SOURCE CXX WORK_DIR
set -euo pipefail
build=$1 consumer=$2 cxx=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"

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
out=$("$work/cmake-build/consumer")
expected='["a", "b"] 3 true 7'
[ "$out" = "$expected" ] || { echo "find_package consumer printed: $out"; exit 1; }

# pkg-config --cflags --libs corvel
libdir=$(dirname "$(find "$prefix" -name corvel.pc | head -n 1)")
flags=$(PKG_CONFIG_PATH="$libdir" pkg-config --cflags --libs corvel)
# shellcheck disable=SC2086
"$cxx" -std=c++17 "$consumer/main.cpp" -o "$work/pkg-consumer" $flags -Wl,-rpath,"$(dirname "$libdir")"
out=$("$work/pkg-consumer")
[ "$out" = "$expected" ] || { echo "pkg-config consumer printed: $out"; exit 1; }
echo "installed package consumed through find_package and pkg-config"
