#!/usr/bin/env bash
# The real note keeper under Wine: an edit typed into a note and saved with
# Alt+S reaches the data file byte for byte; Alt+F4 then ends the program.
# Started again, an unsaved edit is saved when Windows shuts down (SaveOnExit
# is on by default, and a shutdown asks no exit question).
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then start_test_session e2e-save; fi

work="$root/build/e2e/note_keeper_save"
rm -rf "$work"
mkdir -p "$work"
cp "$root/build/win/jotterwk.exe" "$work/"
data="$work/jotterwk.txt"
printf 'first\r\n###\r\nsecond\r\n' >"$data"

fail() {
  echo "note_keeper_save: $*" >&2
  exit 1
}

# Waits for the program to end; fails with $1 when it does not.
wait_for_end() {
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  fail "$1"
}

# Default settings: the window at its designed place, SaveOnExit and ConfirmClose on.
wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true

wine "$work/jotterwk.exe" </dev/null >/dev/null 2>&1 &
pid=$!

# The Wine desktop is the one X window; keys reach the program's active window through it.
desktop=""
for _ in $(seq 100); do
  desktop=$(xdotool search --name 'Wine desktop' 2>/dev/null | head -n1 || true)
  [ -n "$desktop" ] && break
  sleep 0.1
done
[ -n "$desktop" ] || fail "no Wine desktop window"
sleep 2
xdotool windowfocus --sync "$desktop"
# A click into the editor (the window stands at its designed place) gives Wine the keyboard.
xdotool mousemove 330 240 click 1
sleep 0.3

xdotool key ctrl+End
xdotool type --delay 20 ' typed by e2e'
xdotool key Return
xdotool type --delay 20 'line two'
xdotool key alt+s

expected=$(printf 'first typed by e2e\r\nline two\r\n###\r\nsecond\r\n' | od -An -tx1)
for _ in $(seq 50); do
  [ "$(od -An -tx1 "$data")" = "$expected" ] && break
  sleep 0.1
done
[ "$(od -An -tx1 "$data")" = "$expected" ] || fail "data file holds: $(od -c "$data" | head -n5)"

# A second copy ends at once, silently, and leaves the first one alone.
timeout 20 wine "$work/jotterwk.exe" </dev/null >/dev/null 2>&1 || fail "the second copy did not end cleanly"
kill -0 "$pid" 2>/dev/null || fail "the first copy ended with the second"

xdotool key alt+F4
# The exit question, when the stored settings ask for it, is answered OK.
sleep 1
kill -0 "$pid" 2>/dev/null && xdotool key Return
wait_for_end "the program did not end on Alt+F4"
wait "$pid" || fail "exit code $?"

wine "$work/jotterwk.exe" </dev/null >/dev/null 2>&1 &
pid=$!
sleep 2
xdotool windowfocus --sync "$desktop"
xdotool mousemove 330 240 click 1
sleep 0.3
xdotool key ctrl+Home
xdotool type --delay 20 'at shutdown '
sleep 0.5
wineboot -e </dev/null >/dev/null 2>&1 || true
wait_for_end "the program did not end at shutdown"
expected=$(printf 'at shutdown first typed by e2e\r\nline two\r\n###\r\nsecond\r\n' | od -An -tx1)
[ "$(od -An -tx1 "$data")" = "$expected" ] || fail "after shutdown the data file holds: $(od -c "$data" | head -n5)"
echo "note_keeper_save: passed"
