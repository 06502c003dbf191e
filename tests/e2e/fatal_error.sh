#!/usr/bin/env bash
# A fatal error in the real note keeper: Ctrl+S on a read-only data file
# appends one crash record beside the program, shows the stop message, and
# after OK the program has ended with a failure code. The data file keeps its
# old text; the typed note survives in the recovery file the record names.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
name=fatal_error
source "$root/scripts/lib/e2e.sh"

exe="$root/build/win/jotterwk.exe"
require_built "$name" "$exe"
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then start_test_session e2e-fatal; fi

work="$root/build/e2e-fatal-work"
chmod -R u+w "$work" 2>/dev/null || true
rm -rf "$work"
mkdir -p "$work"
cp "$exe" "$work/"
notes="$work/notes.txt"
log="$work/jotterwk.log"
wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
printf 'kept note\r\n' >"$notes"
chmod 444 "$notes"

wine "$work/jotterwk.exe" "$(winpath "$notes")" </dev/null >/dev/null 2>&1 &
pid=$!
main=$(window_named Jotterwick) || { fail "the main window did not show"; exit 1; }

keys_to "$main" ctrl+n
type_to "$main" "typed before the failure"
keys_to "$main" ctrl+s
stop=$(window_named "Fatal Error!") || fail "no stop message after the failed save"
[ -n "${stop:-}" ] && keys_to "$stop" Return

status=0
for _ in $(seq 200); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$pid" 2>/dev/null; then
  fail "the program did not end after the stop message"
  kill "$pid" 2>/dev/null || true
fi
wait "$pid" 2>/dev/null || status=$?
[ "$status" != 0 ] || fail "the program ended with exit code 0 after a fatal error"

[ -f "$log" ] || { fail "no crash log beside the program"; exit 1; }
record=$(tr -d '\r' <"$log")
rule=$(printf '%050d' 0 | tr 0 -)
[ "$(printf '%s\n' "$record" | grep -c "^$rule\$")" = 2 ] || fail "the record is not framed by two rules: $record"
grep -qx 'Core dumped at module SaveAll()' <<<"$record" || fail "the record does not name SaveAll(): $record"
grep -qx "szNotesFilename=$(winpath "$notes" | sed 's/\\/\\\\/g')" <<<"$record" ||
  fail "the record does not name the data file: $record"
grep -qx 'currentNote=1' <<<"$record" && grep -qx 'maxNote=1' <<<"$record" ||
  fail "the record does not give the note counters: $record"
[ "$(tail -c 4 "$log" | od -An -tx1 | tr -d ' \n')" = 0d0a0d0a ] || fail "the record is not followed by an empty line"

[ "$(cat "$notes")" = "$(printf 'kept note\r\n')" ] || fail "the data file changed: $(od -c "$notes" | head -n3)"
file_matches "$notes.recovered" '^typed before the failure$' || fail "the typed note was not rescued"

chmod u+w "$notes"
[ "$failures" = 0 ] && echo "$name: passed"
exit $((failures > 0))
