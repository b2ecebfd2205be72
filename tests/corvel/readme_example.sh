#!/usr/bin/env bash
# Runs the shell scripts of the README's corvel section (bash and fish), as a user would
# save and run them, and each once more with corvel off the PATH, where it must fail;
# their help texts must lint clean.
#   readme_example.sh README CORVEL WORK_DIR
set -euo pipefail
readme=$1 corvel=$2 work=$3
rm -rf "$work" && mkdir -p "$work/bin" "$work/nobin" "$work/src/a" "$work/src/b" "$work/src/--dry-run"
ln -s "$corvel" "$work/bin/corvel"
extract() {
  awk -v lang="$1" '/^## The `corvel` command/ { section = 1 }
       section && $0 == "```" lang { inside = 1; next }
       inside && /^```$/ { exit }
       inside { print }' "$readme"
}
extract bash > "$work/backup"
extract fish > "$work/backup.fish"
chmod +x "$work/backup" "$work/backup.fish"
[ -s "$work/backup" ] && [ -s "$work/backup.fish" ] || { echo "FAIL: no bash or fish example" >&2; exit 1; }
cd "$work/src"
plain_path=$PATH
fail() { echo "FAIL: $*" >&2; exit 1; }
for script in "$work/backup" "$work/backup.fish"; do
  export PATH="$work/bin:$plain_path"
  # The help text is clean for the linter, as the README's others are.
  lint=$(corvel lint --from-script="$script") || fail "$script: lint: $lint"
  rm -f a.tar
  [ "$("$script" --dry-run a b)" = $'would back up a\nwould back up b' ] || fail "$script --dry-run a b"
  # After "--" every word is a directory, and "--" itself is none.
  [ "$("$script" --dry-run -- -x)" = 'would back up -x' ] || fail "$script --dry-run -- -x"
  # A leading "--" is the user's too: "--dry-run" after it is a directory.
  rm -f -- --dry-run.tar
  "$script" -- --dry-run
  [ -f --dry-run.tar ] || fail "$script -- --dry-run: no --dry-run.tar"
  "$script" --exclude='*.o' --exclude '*.tmp' a
  [ -f a.tar ] || fail "$script: no a.tar"
  help=$("$script" -h) || fail "$script: help status"
  grep -q '^Usage:$' <<<"$help" || fail "$script: help text: $help"
  set +e
  "$script" --dry-rn a 2> err.txt
  status=$?
  set -e
  [ $status -eq 64 ] || fail "$script: misuse status $status"
  grep -q -- '^backup: .*--dry-rn' err.txt || fail "$script: misuse message: $(cat err.txt)"
  # Without corvel the script must stop, not go on without its variables.
  export PATH="$work/nobin:$(dirname "$(command -v fish)"):/usr/bin:/bin"
  [ -z "$(command -v corvel)" ] || fail "corvel still on the PATH"
  set +e
  out=$("$script" --dry-run a 2>/dev/null)
  status=$?
  set -e
  [ $status -ne 0 ] || fail "$script without corvel: status 0"
  [ -z "$out" ] || fail "$script without corvel went on: $out"
done
echo "README examples work"
