#!/usr/bin/env bash
# The real note keeper on a nearly full file system (a small tmpfs holding the
# program and its data file): Save All cannot write the new file.
# - With room left for a crash record and a little more, but not for all the
#   notes: the stop message, one record naming SaveAll() and the rescue of the
#   shown note, whose typed text the recovery file holds; exit code 1.
# - With no room at all: the program ends silently, exit code 1, and a
#   recovery file written by an earlier failure is not spoilt by a rescue
#   that no longer fits, nor does that rescue leave a partial file of its own.
# Either way the old data file is intact byte for byte and no temporary or
# partial file is left.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
name=disk_full
source "$root/scripts/lib/e2e.sh"
source "$root/scripts/lib/e2e_faults.sh"
require_built "$name" "$root/build/win/jotterwk.exe" "$root/build/win/jw_window_text.exe"
begin_faults e2e-diskfull
typed="typed before the disk filled"

# One case: $1 its name, $2 the bytes given back after filling up, $3 whether
# an earlier rescue's recovery file lies beside the data file.
run_case() {
  local case=$1 room=$2 earlier=$3
  local disk="$work/$case/disk" kept="$work/$case/kept"
  mkdir -p "$kept"
  mount_small "$disk" 2m
  cp "$root/build/win/jotterwk.exe" "$disk/"
  awk 'BEGIN { printf "first note\r\n###\r\n"; for (i = 0; i < 1000; i++) printf "second note, line %d of it\r\n", i }' \
    >"$disk/notes.txt"
  [ "$earlier" = yes ] && printf 'rescued in an earlier run\r\n' >"$disk/notes.txt.recovered"
  fill_up "$disk" "$room"
  cp -a "$disk/notes.txt" "$kept/"
  [ "$earlier" = yes ] && cp -a "$disk/notes.txt.recovered" "$kept/"

  start_copy "$disk/jotterwk.exe" "$disk/notes.txt" || return 0
  type_new_note_and_save "$typed"
  if [ "$room" != 0 ]; then
    expect_stop_message
    wait_end_watching
  else
    wait_end_watching
    [ -z "$saw_stop" ] || fail "$case: a stop message showed with no room for its record"
  fi
  [ "$status" = 1 ] || fail "$case: exit code $status, not 1"

  cmp -s "$disk/notes.txt" "$kept/notes.txt" || fail "$case: the data file changed: $(od -c "$disk/notes.txt" | head -n3)"
  local temporaries
  temporaries=$(find "$disk" -name '*.saving' -printf '%f ')
  [ -z "$temporaries" ] || fail "$case: temporary files left: $temporaries"
  if [ "$earlier" = yes ]; then
    cmp -s "$disk/notes.txt.recovered" "$kept/notes.txt.recovered" ||
      fail "$case: the earlier recovery file changed: $(od -c "$disk/notes.txt.recovered" | head -n3)"
    [ ! -e "$disk/notes.txt.recovered.2" ] || fail "$case: a partial second recovery file was left"
  elif [ "$room" != 0 ]; then
    [ "$(od -An -c "$disk/notes.txt.recovered" 2>/dev/null)" = "$(printf '%s\r\n' "$typed" | od -An -c)" ] ||
      fail "$case: the recovery file does not hold the typed note: $(od -c "$disk/notes.txt.recovered" 2>&1 | head -n3)"
  else
    [ ! -e "$disk/notes.txt.recovered" ] || fail "$case: a partial recovery file was left"
  fi
  if [ "$room" != 0 ]; then
    one_record_naming "$disk/jotterwk.log" 'SaveAll()'
    tr -d '\r' <"$disk/jotterwk.log" | grep -qx "The shown note's unsaved text was saved to .*notes.txt.recovered" ||
      fail "$case: the record does not name the rescue: $(tr -d '\r' <"$disk/jotterwk.log")"
  else
    [ ! -s "$disk/jotterwk.log" ] || fail "$case: a record was written: $(tr -d '\r' <"$disk/jotterwk.log")"
  fi
}

run_case room-for-the-typed-note 16384 no
run_case no-room 0 yes
[ "$failures" = 0 ] && echo "$name: passed"
exit $((failures > 0))
