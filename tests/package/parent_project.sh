#!/usr/bin/env bash
# usage: parent_project.sh CORVEL_SOURCE PARENT_SOURCE CXX WORK_DIR add_subdirectory|FetchContent CXX_STANDARD
# Builds a parent project that includes Corvel, with strict warnings as errors on every
# source (Corvel's own included), and checks that Corvel behaves as a guest: no build type
# forced into the parent's cache, its tests and install rules off, its sanitizer and
# warning flags kept to its own targets.
set -euo pipefail
source=$1 parent=$2 cxx=$3 work=$4 via=$5 standard=$6
rm -rf "$work"
mkdir -p "$work"
build="$work/build"
strict="-Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Werror"
fail() { echo "$via parent: $*"; exit 1; }

cmake -S "$parent" -B "$build" -DCORVEL_SOURCE_DIR="$source" -DCORVEL_VIA="$via" \
      -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_STANDARD="$standard" -DCMAKE_CXX_FLAGS="$strict" \
      -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cache="$build/CMakeCache.txt"
grep -q '^CMAKE_BUILD_TYPE:STRING=$' "$cache" || fail "build type set in the parent's cache: $(grep '^CMAKE_BUILD_TYPE' "$cache")"
grep -q '^CORVEL_BUILD_TESTS:BOOL=OFF$' "$cache" || fail "Corvel's tests are not off"
grep -q '^CORVEL_INSTALL:BOOL=OFF$' "$cache" || fail "Corvel's install rules are not off"
ctest --test-dir "$build" -N | grep '^Total Tests: 0$' >/dev/null || fail "tests were added to the parent"

cmake --build "$build" -j 2 >"$work/build.log" 2>&1 || { tail -40 "$work/build.log"; fail "build failed"; }
out=$("$build/consumer")
expected='["a", "b"] 3 true 7 true'
[ "$out" = "$expected" ] || fail "consumer printed: $out"

cmake --install "$build" --prefix "$work/prefix" >/dev/null
installed=$(cd "$work/prefix" && find . -type f | sort | tr '\n' ' ')
[ "$installed" = "./bin/consumer " ] || fail "the parent's install holds more than its own program: $installed"

# The parent's own compile command carries neither Corvel's warnings nor its sanitizer.
cmake -S "$parent" -B "$work/sanitized" -DCORVEL_SOURCE_DIR="$source" -DCORVEL_VIA="$via" \
      -DCMAKE_CXX_COMPILER="$cxx" -DCORVEL_SANITIZE=address -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
commands="$work/sanitized/compile_commands.json"
grep '"command"' "$commands" | grep 'src/docopt/entry/driver.cpp.*-fsanitize=address\|-fsanitize=address.*src/docopt/entry/driver.cpp' >/dev/null ||
  fail "CORVEL_SANITIZE did not reach Corvel's own sources"
parent_command=$(grep '"command"' "$commands" | grep 'consumer/main.cpp')
case "$parent_command" in
  *-fsanitize*|*-Wshadow*) fail "Corvel's flags reached the parent's target: $parent_command" ;;
esac
echo "$via parent: built with strict warnings, Corvel a guest"
