#!/usr/bin/env bash
# The settings store under Wine: after a normal exit the 23 values stand in
# the registry with the defaults' text forms, and with "Sorted" stored "True"
# the first note shown is the one whose title sorts first.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
name=settings_registry
source "$root/scripts/lib/e2e.sh"

exe="$root/build/win/jotterwk.exe"
require_built "$name" "$exe"
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then start_test_session e2e-settings; fi

key='HKCU\Software\Jotterwick\Settings'
work="$root/build/e2e-settings-work"
rm -rf "$work"
mkdir -p "$work"

# Closes the main window from its frame and answers the exit question with OK.
close_normally() {
  local main=$1 question
  keys_to "$main" alt+F4
  question=$(window_named "Jotterwick Confirmation") || { fail "no exit question"; return 1; }
  keys_to "$question" Return
}

stored() {  # the value of one setting as `wine reg query` prints it
  wine reg query "$key" /v "$1" </dev/null 2>/dev/null | tr -d '\r' |
    awk -v name="$1" '$1 == name && $2 == "REG_SZ" { sub(/^[ \t]*[^ \t]+[ \t]+REG_SZ[ \t]+/, ""); print; exit }'
}

# --- 1. A first run with nothing stored, then a normal exit.
wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
printf 'one\r\n###\r\ntwo\r\n' >"$work/notes.txt"
wine "$exe" "$(winpath "$work/notes.txt")" </dev/null >/dev/null 2>&1 &
pid=$!
main=$(window_named Jotterwick) || { fail "the main window did not show"; exit 1; }
close_normally "$main"
wait_for_exit "$pid"

declare -A defaults=(
  [ConfirmDelete]=True [ConfirmPrint]=True [ConfirmClose]=True [OnTop]=False [StartMinimized]=False
  [MinOnClose]=False [ShowInTaskbar]=False [ShowInSystray]=True [SaveOnExit]=True [SaveEvery]=0
  [SaveOnMin]=False [Sorted]=False [HotKey]=True [HotKeyCode]=72 [HotKeyModifiers]=6 [TextFont]=Arial
  [TextSize]=9 [TextBackColor]=16777215 [TextForeColor]=0
)
for name in "${!defaults[@]}"; do
  value=$(stored "$name")
  [ "$value" = "${defaults[$name]}" ] || fail "$name is '$value', not '${defaults[$name]}'"
done
for name in Left Top Height Width; do
  value=$(stored "$name")
  [[ "$value" =~ ^-?[0-9]+$ ]] || fail "$name is '$value', not a whole number of twips"
done
count=$(wine reg query "$key" </dev/null 2>/dev/null | tr -d '\r' | grep -c 'REG_SZ' || true)
[ "$count" = 23 ] || fail "$count values stored, not 23"

# --- 2. Sorted: the first note shown is the one whose title sorts first. The
# shown note gets a mark typed at its start, and the exit saves it.
wine reg add "$key" /v Sorted /d True /f </dev/null >/dev/null 2>&1
printf 'Zebra\r\n###\r\napple\r\n###\r\nMango\r\n' >"$work/notes.txt"
wine "$exe" "$(winpath "$work/notes.txt")" </dev/null >/dev/null 2>&1 &
pid=$!
main=$(window_named Jotterwick) || { fail "the main window did not show"; exit 1; }
# A click in the middle of the window puts the caret into the note editor.
xdotool mousemove --window "$main" 149 122 click 1
keys_to "$main" ctrl+Home q
close_normally "$main"
wait_for_exit "$pid"
expected=$(printf 'Zebra\r\n###\r\nqapple\r\n###\r\nMango\r\n')
[ "$(cat "$work/notes.txt")" = "$expected" ] ||
  fail "sorted start showed another note first: $(tr '\r\n' '  ' <"$work/notes.txt")"
[ "$(stored Sorted)" = True ] || fail "Sorted did not stay True"

wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
[ "$failures" = 0 ] && echo "settings_registry: passed"
exit $((failures > 0))
