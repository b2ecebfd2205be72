#!/usr/bin/env bash
# usage: check_exports.sh LIBRARY INTERFACE_LIST NM [PLATFORM_LIST]
# The shared library exports exactly its interface. Every symbol that it defines for
# others (nm -D on ELF, the external symbols of a Mach-O dylib) is demangled and cut to
# its name (the parameter list and ABI tags dropped, so that the list holds for any
# standard library); the sorted names must equal INTERFACE_LIST, plus PLATFORM_LIST (the
# stand-in's C calls) where the library holds the stand-in. So a std:: instantiation, a
# helper or a test call that leaks out fails, as does an interface function that is
# missing or hidden. A Mach-O file of several architectures is checked slice by slice.
set -euo pipefail
export LC_ALL=C
lib=$1 interface=$2 nm=$3 platform=${4:-}
filt=$(command -v llvm-cxxfilt || command -v llvm-cxxfilt-14 || command -v c++filt)
expected=$(cat "$interface" ${platform:+"$platform"} | grep -v '^#' | sort)

strip=""  # Mach-O symbols carry a leading underscore before the C or mangled name
names() {  # NM_ARGUMENTS...
  "$nm" "$@" "$lib" | awk 'NF >= 3 && $2 != "U" && $2 != "w" && $2 != "v" {print $3}' |
    sed -e "s/^$strip//" | "$filt" 2>/dev/null | sed -e 's/\[abi:[^]]*\]//g' -e 's/(.*$//' | sort
}

check() {  # LABEL NAMES
  if [ "$2" != "$expected" ]; then
    echo "$lib$1: exports differ from the interface (< expected, > exported):"
    diff <(echo "$expected") <(echo "$2") || true
    exit 1
  fi
}

magic=$(od -An -tx1 -N4 "$lib" | tr -d ' ')
case "$magic" in
  7f454c46) check "" "$(names -D --defined-only)" ;;
  cafebabe)
    strip=_
    archs=$("$nm" --arch=all -g --defined-only "$lib" 2>/dev/null | sed -n 's/.*(for architecture \(.*\)):$/\1/p')
    [ -n "$archs" ] || { echo "$lib: no architecture found"; exit 1; }
    for arch in $archs; do
      check " ($arch)" "$(names --arch="$arch" -g --defined-only)"
    done ;;
  *) strip=_; check "" "$(names -g --defined-only)" ;;
esac
echo "$lib: exports exactly the interface ($(echo "$expected" | wc -l) symbols)"
