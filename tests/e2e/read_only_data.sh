#!/usr/bin/env bash
# Save All in the real note keeper onto a data file that is read-only through
# a read-only mount (root would ignore permission bits): refused as Windows
# refuses it, through the fatal error: the stop message, one record naming
# SaveAll() beside the program, exit code 1, and the data file unchanged with
# no temporary file left.
# - The file alone read-only (its directory writable): the typed note is
#   rescued beside it, and the record says where.
# - Its whole directory read-only: nothing can be written beside it, so the
#   typed note is rescued beside the crash log under the data file's name.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
name=read_only_data
source "$root/scripts/lib/e2e.sh"
source "$root/scripts/lib/e2e_faults.sh"
require_built "$name" "$root/build/win/jotterwk.exe" "$root/build/win/jw_window_text.exe"
begin_faults e2e-rodata
typed="typed onto a read-only file"

# One case: $1 its name, $2 "file" or "directory" (what is read-only).
run_case() {
  local case=$1 what=$2
  local program="$work/$case/program" data="$work/$case/data" kept="$work/$case/kept"
  mkdir -p "$program" "$data" "$kept"
  cp "$root/build/win/jotterwk.exe" "$program/"
  [ "$what" = directory ] && mount_small "$data" 1m
  printf 'kept note\r\n###\r\nsecond kept note\r\n' >"$data/notes.txt"
  cp -a "$data/notes.txt" "$kept/"
  if [ "$what" = file ]; then bind_read_only "$data/notes.txt"; else make_read_only "$data"; fi

  start_copy "$program/jotterwk.exe" "$data/notes.txt" || return 0
  type_new_note_and_save "$typed"
  expect_stop_message
  wait_end_watching
  [ "$status" = 1 ] || fail "$case: exit code $status, not 1"

  cmp -s "$data/notes.txt" "$kept/notes.txt" || fail "$case: the data file changed: $(od -c "$data/notes.txt" | head -n3)"
  local left
  left=$(find "$data" "$program" -name '*.saving' -printf '%f ')
  [ -z "$left" ] || fail "$case: temporary files left: $left"
  one_record_naming "$program/jotterwk.log" 'SaveAll()'
  local rescued="$data/notes.txt.recovered"
  [ "$what" = directory ] && rescued="$program/notes.txt.recovered"
  grep -qxF "Unsaved notes were saved to $(winpath "$rescued")" <(tr -d '\r' <"$program/jotterwk.log") ||
    fail "$case: the record names no rescue in $rescued"
  file_matches "$rescued" "^$typed\$" || fail "$case: the typed note was not rescued"
  file_matches "$rescued" '^second kept note$' || fail "$case: the rescue lacks the other notes"
  [ "$what" = file ] || [ ! -e "$data/notes.txt.recovered" ] || fail "$case: a recovery file appeared in a read-only directory"
}

run_case read-only-file file
run_case read-only-directory directory
[ "$failures" = 0 ] && echo "$name: passed"
exit $((failures > 0))
