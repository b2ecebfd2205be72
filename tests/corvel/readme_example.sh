#!/usr/bin/env bash
# Runs the shell script of the README's corvel section, as a user would save and run it.
#   readme_example.sh README CORVEL WORK_DIR
set -euo pipefail
readme=$1 corvel=$2 work=$3
rm -rf "$work" && mkdir -p "$work/bin" "$work/src/a" "$work/src/b"
ln -s "$corvel" "$work/bin/corvel"
awk '/^## The `corvel` command/ { section = 1 }
     section && /^```bash$/ { inside = 1; next }
     inside && /^```$/ { exit }
     inside { print }' "$readme" > "$work/backup"
chmod +x "$work/backup"
cd "$work/src"
export PATH="$work/bin:$PATH"

fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$("$work/backup" --dry-run a b)" = $'would back up a\nwould back up b' ] || fail "--dry-run a b"
"$work/backup" --exclude='*.o' --exclude '*.tmp' a
[ -f a.tar ] || fail "no a.tar"
help=$("$work/backup" -h) || fail "help status"
grep -q '^Usage:$' <<<"$help" || fail "help text: $help"
set +e
"$work/backup" --dry-rn a 2> err.txt
status=$?
set -e
[ $status -eq 64 ] || fail "misuse status $status"
grep -q -- '--dry-rn' err.txt || fail "misuse message: $(cat err.txt)"
echo "README example works"
