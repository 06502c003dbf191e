#!/usr/bin/env bash
# The first start of the real note keeper in an empty directory: nothing is
# written until a save, the one note is the welcome note (Ctrl+S writes it as
# the whole data file), and an exit with nothing changed leaves the file alone.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
name=welcome_note
source "$root/scripts/lib/e2e.sh"

exe="$root/build/win/jotterwk.exe"
require_built "$name" "$exe"
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then start_test_session e2e-welcome; fi

work="$root/build/e2e-welcome-work"
rm -rf "$work"
mkdir -p "$work"
cp "$exe" "$work/"
data="$work/jotterwk.txt"
wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true

wine "$work/jotterwk.exe" </dev/null >/dev/null 2>&1 &
pid=$!
main=$(window_named Jotterwick) || { fail "the main window did not show"; exit 1; }
sleep 0.5
[ -e "$data" ] && fail "the data file was written at start-up"

keys_to "$main" ctrl+s
file_matches "$data" '^Enjoy!$' || fail "Ctrl+S did not write the welcome note"
welcome=$(tr -d '\r' <"$data")
[ "$(head -n1 <<<"$welcome")" = "Welcome to Jotterwick!" ] || fail "the note does not start with the welcome line"
[ "$(wc -l <"$data")" = 10 ] || fail "the welcome note is not ten lines: $welcome"
grep -q '###' <<<"$welcome" && fail "the first start holds more than one note"
grep -qx -- "- Click on the little Jotterwick icon below for the Options menu, and check out the Tips!" <<<"$welcome" ||
  fail "the welcome note lacks its Options menu line"
grep -Eqx -- '-- [A-Za-z]+ <[^>]+@[^>]+>' <<<"$(tail -n1 <<<"$welcome")" || fail "the last line is no signature"
written=$(stat -c %y "$data")

keys_to "$main" alt+F4
# The exit question of the default settings, answered OK.
question=$(window_named "Jotterwick Confirmation") && keys_to "$question" Return
wait_for_exit "$pid"
[ "$(stat -c %y "$data")" = "$written" ] || fail "an exit with nothing changed rewrote the data file"

wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
[ "$failures" = 0 ] && echo "$name: passed"
exit $((failures > 0))
