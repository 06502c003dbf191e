#!/usr/bin/env bash
# Backups in the real note keeper, driven with keys: each Ctrl+S keeps the
# version it replaces beside the data file as "notes.txt.bak1", the earlier
# ones moving up to ".bak5" and the oldest dropped; a save of unchanged notes
# keeps no backup. A version is got back as a user would: with the program
# closed, the backup copied over the data file.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
name=backups
source "$root/scripts/lib/e2e.sh"

exe="$root/build/win/jotterwk.exe"
require_built "$name" "$exe"
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then start_test_session e2e-backups; fi

work="$root/build/e2e-backups-work"
rm -rf "$work"
mkdir -p "$work/expected"
notes="$work/notes.txt"
printf 'version 0\r\n' >"$notes"
cp "$notes" "$work/expected/0"
start_note_keeper "$notes" || exit 1

# Each save: the note becomes "version N".
for n in 1 2 3 4 5 6 7; do
  keys_to "$main" ctrl+a BackSpace
  type_to "$main" "version $n"
  keys_to "$main" ctrl+s
  printf 'version %s\r\n' "$n" >"$work/expected/$n"
  for _ in $(seq 100); do cmp -s "$notes" "$work/expected/$n" && break; sleep 0.05; done
  cmp "$notes" "$work/expected/$n" || fail "save $n did not write the note"
done
keys_to "$main" ctrl+s  # nothing changed: no backup of the same bytes
sleep 0.5

for b in 1 2 3 4 5; do
  cmp "$notes.bak$b" "$work/expected/$((7 - b))" || fail "notes.txt.bak$b does not hold version $((7 - b))"
done
[ ! -e "$notes.bak6" ] || fail "a sixth backup was kept"
leftovers=$(find "$work" -maxdepth 1 -name 'notes.txt*' -printf '%f\n' | sort | tr '\n' ' ')
[ "$leftovers" = "notes.txt notes.txt.bak1 notes.txt.bak2 notes.txt.bak3 notes.txt.bak4 notes.txt.bak5 " ] ||
  fail "other files beside the data file: $leftovers"

kill "$pid" 2>/dev/null || true
wait_for_exit "$pid"
# Getting version 4 back.
cp "$notes.bak3" "$notes"
start_note_keeper "$notes" || exit 1
keys_to "$main" ctrl+Home
type_to "$main" "got back: "
keys_to "$main" ctrl+s
printf 'got back: version 4\r\n' >"$work/expected/got-back"
for _ in $(seq 100); do cmp -s "$notes" "$work/expected/got-back" && break; sleep 0.05; done
cmp "$notes" "$work/expected/got-back" || fail "the version got back was not the one shown and saved: $(od -c "$notes" | head -n2)"
cmp "$notes.bak1" "$work/expected/4" || fail "the version got back is not the newest backup after the next save"
kill "$pid" 2>/dev/null || true
wait_for_exit "$pid"

[ "$failures" = 0 ] && echo "$name: passed"
exit $((failures > 0))
