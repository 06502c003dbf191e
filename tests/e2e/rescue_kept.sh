#!/usr/bin/env bash
# Two fatal errors in a row on a data file that cannot be written (read-only):
# each run's typed note is rescued into a file of its own, the second never
# replacing the first ("notes.txt.recovered", then "notes.txt.recovered.2"),
# and each crash record names the file its run rescued to. The data file
# keeps its bytes.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
name=rescue_kept
source "$root/scripts/lib/e2e.sh"
source "$root/scripts/lib/e2e_faults.sh"
require_built "$name" "$root/build/win/jotterwk.exe" "$root/build/win/jw_window_text.exe"
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then start_test_session e2e-rescues; fault_own_session=1; fi
trap end_faults EXIT
work="$root/build/e2e-rescues-work"
chmod -R u+w "$work" 2>/dev/null || true
rm -rf "$work"
mkdir -p "$work/expected"
cp "$root/build/win/jotterwk.exe" "$work/"
notes="$work/notes.txt"
printf 'kept note\r\n' >"$notes"
cp "$notes" "$work/expected/notes.txt"
chmod 444 "$notes"

for run in 1 2; do
  typed="typed in run $run, never saved"
  start_copy "$work/jotterwk.exe" "$notes" || exit 1
  type_new_note_and_save "$typed"
  expect_stop_message
  wait_end_watching
  [ "$status" = 1 ] || fail "run $run: exit code $status, not 1"
done

printf 'kept note\r\n###\r\ntyped in run 1, never saved\r\n' >"$work/expected/first"
printf 'kept note\r\n###\r\ntyped in run 2, never saved\r\n' >"$work/expected/second"
cmp "$work/expected/first" "$notes.recovered" || fail "the first rescue was not kept: $(od -c "$notes.recovered" | head -n3)"
cmp "$work/expected/second" "$notes.recovered.2" ||
  fail "the second rescue is not beside it: $(od -c "$notes.recovered.2" 2>&1 | head -n3)"
cmp "$work/expected/notes.txt" "$notes" || fail "the data file changed"

log=$(tr -d '\r' <"$work/jotterwk.log")
[ "$(grep -c '^Core dumped at module SaveAll()$' <<<"$log")" = 2 ] || fail "the log does not hold two records: $log"
[ "$(grep '^Unsaved notes were saved to ' <<<"$log")" = "$(printf 'Unsaved notes were saved to %s\nUnsaved notes were saved to %s' \
  "$(winpath "$notes.recovered")" "$(winpath "$notes.recovered.2")")" ] ||
  fail "the records do not name the two rescues in order: $log"
leftovers=$(find "$work" -name '*.saving' -printf '%f ')
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"

chmod u+w "$notes"
[ "$failures" = 0 ] && echo "$name: passed"
exit $((failures > 0))
