#!/usr/bin/env bash
# The real note keeper under Wine on a data file with the UTF-8 mark: the mark
# is no text of the first note, so text typed at the very start of that note
# goes after it, and Save All writes the mark back with the other notes' bytes
# unchanged.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then start_test_session e2e-utf8-mark; fi

work="$root/build/e2e/utf8_mark_kept"
rm -rf "$work"
mkdir -p "$work"
cp "$root/build/win/jotterwk.exe" "$work/"
data="$work/jotterwk.txt"
printf '\xef\xbb\xbffirst\r\n###\r\nGr\xc3\xbc\xc3\x9fe\r\n' >"$data"

fail() {
  echo "utf8_mark_kept: $*" >&2
  exit 1
}

wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
wine "$work/jotterwk.exe" </dev/null >/dev/null 2>&1 &
pid=$!

desktop=""
for _ in $(seq 100); do
  desktop=$(xdotool search --name 'Wine desktop' 2>/dev/null | head -n1 || true)
  [ -n "$desktop" ] && break
  sleep 0.1
done
[ -n "$desktop" ] || fail "no Wine desktop window"
sleep 2
xdotool windowfocus --sync "$desktop"
xdotool mousemove 330 240 click 1
sleep 0.3

xdotool key ctrl+Home
xdotool type --delay 20 'x'
xdotool key alt+s

expected=$(printf '\xef\xbb\xbfxfirst\r\n###\r\nGr\xc3\xbc\xc3\x9fe\r\n' | od -An -tx1)
for _ in $(seq 50); do
  [ "$(od -An -tx1 "$data")" = "$expected" ] && break
  sleep 0.1
done
[ "$(od -An -tx1 "$data")" = "$expected" ] || fail "data file holds: $(od -c "$data" | head -n5)"
[ -n "${KEEP_OPEN:-}" ] && exit 0

xdotool key alt+F4
sleep 1
kill -0 "$pid" 2>/dev/null && xdotool key Return
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "the program did not end on Alt+F4"; }
echo "utf8_mark_kept: passed"
