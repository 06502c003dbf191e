#!/usr/bin/env bash
# The real note keeper under Wine on a data file with the UTF-8 mark: the mark
# is no text of the first note, so text typed at the very start of that note
# goes after it, and Save All writes the mark back with the other notes' bytes
# unchanged.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
name=utf8_mark_kept
source "$root/scripts/lib/e2e.sh"

require_built "$name" "$root/build/win/jotterwk.exe"
begin_e2e e2e-utf8-mark
notes="$work/notes.txt"
printf '\xef\xbb\xbffirst\r\n###\r\nGr\xc3\xbc\xc3\x9fe\r\n' >"$notes"
printf '\xef\xbb\xbfxfirst\r\n###\r\nGr\xc3\xbc\xc3\x9fe\r\n' >"$work/expected.txt"

start_note_keeper "$notes"
# A click in the middle of the window puts the caret into the note editor.
xdotool mousemove --window "$main" 149 122 click 1
keys_to "$main" ctrl+Home
type_to "$main" "x"
keys_to "$main" ctrl+s
for _ in $(seq 100); do
  cmp -s "$notes" "$work/expected.txt" && break
  sleep 0.05
done
cmp -s "$notes" "$work/expected.txt" || fail "the data file holds: $(od -c "$notes" | head -n 3 | tr -s ' \n' ' ')"
kill "$pid" 2>/dev/null || true
wait_for_exit "$pid"

wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
[ "$failures" = 0 ] && echo "$name: passed"
exit $((failures > 0))
