#!/usr/bin/env bash
# A fatal error in the real note keeper started from a read-only program
# directory (a read-only mount), where the crash log cannot be written: Save
# All onto a read-only data file ends the program without a message and
# without a record, exit code 1, and writes nothing into the program directory.
# - The data file beside the program: nothing can be written anywhere, so the
#   typed note is lost; the data file keeps its old bytes.
# - The data file elsewhere, read-only alone: the typed note is still rescued
#   beside it.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
name=read_only_program_dir
source "$root/scripts/lib/e2e.sh"
source "$root/scripts/lib/e2e_faults.sh"
require_built "$name" "$root/build/win/jotterwk.exe"
begin_faults e2e-roprogram
typed="typed where no log can go"

# One case: $1 its name, $2 where the data file lies ("beside" the program or
# "elsewhere").
run_case() {
  local case=$1 where=$2
  local program="$work/$case/program" data kept="$work/$case/kept"
  mkdir -p "$kept"
  mount_small "$program" 4m
  cp "$root/build/win/jotterwk.exe" "$program/"
  if [ "$where" = beside ]; then data="$program/jotterwk.txt"; else data="$work/$case/data/notes.txt"; fi
  mkdir -p "$(dirname "$data")"
  printf 'kept note\r\n###\r\nsecond kept note\r\n' >"$data"
  cp -a "$data" "$kept/notes.txt"
  [ "$where" = elsewhere ] && bind_read_only "$data"
  make_read_only "$program"
  local before
  before=$(listing "$program")

  start_copy "$program/jotterwk.exe" "$data" || return 0
  type_new_note_and_save "$typed"
  wait_end_watching
  [ -z "$saw_stop" ] || fail "$case: a stop message showed although no record could be written"
  [ "$status" = 1 ] || fail "$case: exit code $status, not 1"

  [ "$(listing "$program")" = "$before" ] || fail "$case: the program directory changed: $(listing "$program")"
  cmp -s "$data" "$kept/notes.txt" || fail "$case: the data file changed: $(od -c "$data" | head -n3)"
  local left
  left=$(find "$(dirname "$data")" -name '*.saving' -printf '%f ')
  [ -z "$left" ] || fail "$case: temporary files left: $left"
  if [ "$where" = elsewhere ]; then
    file_matches "$data.recovered" "^$typed\$" || fail "$case: the typed note was not rescued"
  else
    [ ! -e "$data.recovered" ] || fail "$case: a recovery file appeared in a read-only directory"
  fi
}

run_case data-beside-the-program beside
run_case data-elsewhere elsewhere
[ "$failures" = 0 ] && echo "$name: passed"
exit $((failures > 0))
