#!/usr/bin/env bash
# The real note keeper killed during Save All, many times over: after every
# kill its large data file holds exactly the old or exactly the new bytes,
# and its five backups beside it are whole, in order, and lack no version
# but the oldest.
# KILLS (default 200) sets the number of kills, SEED the random delays,
# NOTE_MB the size of the data file.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
name=save_killed
kills=${KILLS:-200}
seed=${SEED:-$RANDOM}
note_mb=${NOTE_MB:-4}

exe="$root/build/win/jotterwk.exe"
killer="$root/build/win/jw_save_killer.exe"
require_built "$name" "$exe" "$killer"
own_session=
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then start_test_session e2e-killed; own_session=1; fi

# A directory of its own: a long run may go on beside the test suite's one.
mkdir -p "$root/build"
work=$(mktemp -d "$root/build/e2e-killed.XXXXXX")
cp "$exe" "$work/"
data="$work/notes.txt"
wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true

# A small note shown first, then three large ones, in the form a save writes.
awk -v lines=$((note_mb * 1024 * 1024 / 3 / 80)) 'BEGIN {
  printf "a shown note\r\n"
  for (n = 1; n <= 3; n++) {
    printf "###\r\nz large note %d\r\n", n
    for (i = 0; i < lines; i++) printf "bulk text of a large note, line %9d, to make the save take a while\r\n", i
  }
}' >"$data"
cp "$data" "$work/old.bin"

echo "$name: $kills kills, seed $seed, data file of $(($(stat -c %s "$data") / 1024)) KiB"
# The tool ends the programs it started when it ends; the trap ends the tool.
killer_pid=
end_killer() {
  [ -n "$killer_pid" ] && kill -9 "$killer_pid" 2>/dev/null || true
  [ -z "$own_session" ] || stop_test_session
}
trap end_killer EXIT
wine "$killer" "$(winpath "$work/jotterwk.exe")" "$(winpath "$data")" "$kills" "$seed" </dev/null &
killer_pid=$!
status=0
wait "$killer_pid" || status=$?
killer_pid=
[ "$status" = 0 ] || { echo "$name: failed (exit code $status); the files are kept in $work"; exit 1; }
rm -rf "$work"
echo "$name: passed"
