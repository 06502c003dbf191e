#!/usr/bin/env bash
# The keyboard map under Wine with real key presses: Ctrl+N, typing and
# Ctrl+S write a new note; F2 puts a time stamp into it, and Ctrl+S writes
# that too; Ctrl+O opens the Options dialog, Escape cancels it and Enter
# saves it, and neither leaves an O in the note; Escape in the note minimises
# the window and inserts nothing.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
name=keyboard_notes
source "$root/scripts/lib/e2e.sh"

exe="$root/build/win/jotterwk.exe"
require_built "$name" "$exe"
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then start_test_session e2e-keyboard; fi

work="$root/build/e2e-keyboard-work"
rm -rf "$work"
mkdir -p "$work"
notes="$work/notes.txt"
wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
printf 'first note\r\n' >"$notes"

wine "$exe" "$(winpath "$notes")" </dev/null >/dev/null 2>&1 &
pid=$!
main=$(window_named Jotterwick) || { fail "the main window did not show"; exit 1; }

keys_to "$main" ctrl+n
type_to "$main" "hello from the keyboard"
keys_to "$main" ctrl+s
file_matches "$notes" '^hello from the keyboard$' || fail "Ctrl+S did not write the typed note: $(tr '\r\n' '  ' <"$notes")"
file_matches "$notes" '^first note$' || fail "the first note was lost"

keys_to "$main" ctrl+End Return F2 ctrl+s
file_matches "$notes" '^[0-9]+/[0-9]+/[0-9]+( [0-9]+:[0-9]+:[0-9]+.*)?$' ||
  fail "F2 and Ctrl+S did not store a time stamp: $(tr '\r\n' '  ' <"$notes")"

stamped=$(cat "$notes")
for closing in Escape Return; do
  keys_to "$main" ctrl+o
  options=$(window_named "Jotterwick Options") || { fail "Ctrl+O did not open the Options dialog"; break; }
  keys_to "$options" "$closing"
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Jotterwick Options$' >/dev/null 2>&1 || break
    sleep 0.05
  done
  xdotool search --onlyvisible --name '^Jotterwick Options$' >/dev/null 2>&1 && fail "$closing did not close the dialog"
done
[ "$(wine reg query 'HKCU\Software\Jotterwick\Settings' /v SaveEvery </dev/null 2>/dev/null | tr -d '\r' |
  awk '$1 == "SaveEvery" { print $3 }')" = 0 ] || fail "Enter in the Options dialog did not save the settings"
main=$(window_named Jotterwick) || { fail "the main window went away"; exit 1; }
# Ctrl is up when the dialog closes: the O of Ctrl+O must not reach the note then.
keys_to "$main" ctrl+s
sleep 0.3
[ "$(cat "$notes")" = "$stamped" ] || fail "Ctrl+O typed into the note: $(tr '\r\n' '  ' <"$notes")"

before=$(cat "$notes")
keys_to "$main" Escape
# Minimised with only a tray icon: the window goes out of sight.
for _ in $(seq 100); do
  xdotool search --onlyvisible --name '^Jotterwick$' >/dev/null 2>&1 || break
  sleep 0.05
done
xdotool search --onlyvisible --name '^Jotterwick$' >/dev/null 2>&1 && fail "Escape did not minimise the window"

kill "$pid" 2>/dev/null || true
wait_for_exit "$pid"
[ "$(cat "$notes")" = "$before" ] || fail "Escape changed the notes"
wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
[ "$failures" = 0 ] && echo "$name: passed"
exit $((failures > 0))
