#!/usr/bin/env bash
# usage: static_build_and_consume.sh CORVEL_SOURCE CONSUMER_SOURCE CXX WORK_DIR
# Builds Corvel with BUILD_SHARED_LIBS=OFF, as the README shows, then installs it and
# consumes it like install_and_consume.sh does.
set -euo pipefail
source=$1 consumer=$2 cxx=$3 work=$4
rm -rf "$work"
cmake -S "$source" -B "$work/corvel-build" -DBUILD_SHARED_LIBS=OFF -DCORVEL_BUILD_TESTS=OFF \
      -DCORVEL_BUILD_EXAMPLES=OFF -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$work/corvel-build" -j 2 >/dev/null
exec bash "$(dirname "$0")/install_and_consume.sh" "$work/corvel-build" "$consumer" "$cxx" "$work/consume" static
