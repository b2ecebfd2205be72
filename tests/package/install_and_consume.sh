#!/usr/bin/env bash
# usage: install_and_consume.sh BUILD_DIR CONSUMER_SOURCE CXX WORK_DIR
set -euo pipefail
build=$1 consumer=$2 cxx=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null

# find_package(corvel CONFIG REQUIRED)
cmake -S "$consumer" -B "$work/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$work/cmake-build" >/dev/null
out=$("$work/cmake-build/consumer")
expected='["a", "b"] 3 true'
[ "$out" = "$expected" ] || { echo "find_package consumer printed: $out"; exit 1; }

# pkg-config --cflags --libs corvel
libdir=$(find "$prefix" -name corvel.pc -printf '%h\n' | head -n1)
flags=$(PKG_CONFIG_PATH="$libdir" pkg-config --cflags --libs corvel)
# shellcheck disable=SC2086
"$cxx" -std=c++17 "$consumer/main.cpp" -o "$work/pkg-consumer" $flags -Wl,-rpath,"$(dirname "$libdir")"
out=$("$work/pkg-consumer")
[ "$out" = "$expected" ] || { echo "pkg-config consumer printed: $out"; exit 1; }
echo "installed package consumed through find_package and pkg-config"
