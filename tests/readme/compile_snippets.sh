#!/usr/bin/env bash
# usage: compile_snippets.sh README CXX "INCLUDE_DIR;..." WORK_DIR
# Compiles every ```cpp block of the README on its own, as C++17 and as C++20, with
# strict warnings as errors, so that the code a reader copies compiles as shown.
set -euo pipefail
readme=$1 cxx=$2 include_dirs=$3 work=$4
rm -rf "$work"
mkdir -p "$work"

# One file per block, named after the README line where the block starts.
awk -v dir="$work" '
  /^```cpp[[:space:]]*$/ { file = sprintf("%s/line-%04d.cpp", dir, NR); next }
  /^```/ && file != ""  { close(file); file = ""; next }
  file != ""            { print > file }
' "$readme"

includes=()
IFS=';' read -r -a dirs <<< "$include_dirs"
for dir in "${dirs[@]}"; do [ -n "$dir" ] && includes+=("-I$dir"); done

snippets=("$work"/line-*.cpp)
[ -e "${snippets[0]}" ] || { echo "no cpp block found in $readme"; exit 1; }
failed=0
for snippet in "${snippets[@]}"; do
  for standard in c++17 c++20; do
    if ! "$cxx" -std="$standard" -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow -Werror \
         "${includes[@]}" -c "$snippet" -o "${snippet%.cpp}.o" 2>"$work/errors"; then
      echo "README block at $(basename "$snippet" .cpp) does not compile as $standard:"
      cat "$work/errors"
      failed=1
    fi
  done
done
[ "$failed" = 0 ] && echo "${#snippets[@]} README blocks compile as C++17 and C++20"
exit "$failed"
