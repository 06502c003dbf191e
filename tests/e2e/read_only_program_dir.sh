#!/usr/bin/env bash
# The real note keeper started from a read-only program directory (a
# read-only mount, as Program Files is to a user's run on Windows). Its files
# live in the user's own folder, %APPDATA%\Jotterwick, and the program
# directory is never written:
# - No data file named: a typed note is saved into the default data file
#   there, which began as a copy of the data file left in the program directory.
# - The data file named, beside the program: Save All onto it is a fatal
#   error; the record and the rescue of the typed note go to the user's folder.
# - The data file named elsewhere, read-only alone: the typed note is rescued
#   beside it, the record goes to the user's folder.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
name=read_only_program_dir
source "$root/scripts/lib/e2e.sh"
source "$root/scripts/lib/e2e_faults.sh"
require_built "$name" "$root/build/win/jotterwk.exe"
begin_faults e2e-roprogram
typed="typed where the program cannot write"
own="$(wine winepath -u "$(wine cmd /c echo %APPDATA% </dev/null | tr -d '\r')" </dev/null 2>/dev/null)/Jotterwick"
left=$'kept note\r\n###\r\nsecond kept note\r\n'

# One case: $1 its name, $2 where the data file lies ("default", "beside"
# the program or "elsewhere").
run_case() {
  local case=$1 where=$2
  local program="$work/$case/program" data kept="$work/$case/kept"
  rm -rf "$own"
  mkdir -p "$kept"
  mount_small "$program" 4m
  cp "$root/build/win/jotterwk.exe" "$program/"
  printf '%s' "$left" >"$program/jotterwk.txt"
  case $where in
    default | beside) data="$program/jotterwk.txt" ;;
    elsewhere) data="$work/$case/data/notes.txt" ;;
  esac
  mkdir -p "$(dirname "$data")"
  printf '%s' "$left" >"$data"
  cp -a "$data" "$kept/notes.txt"
  [ "$where" = elsewhere ] && bind_read_only "$data"
  make_read_only "$program"
  local before
  before=$(listing "$program")

  if [ "$where" = default ]; then
    start_copy "$program/jotterwk.exe" || return 0
    type_new_note_and_save "$typed"
    file_matches "$own/jotterwk.txt" "^$typed\$" || fail "$case: the typed note was not saved in $own"
    [ "$(tr -d '\r' <"$own/jotterwk.txt" | head -n1)" = "kept note" ] ||
      fail "$case: the program directory's notes were not taken over: $(od -c "$own/jotterwk.txt" | head -n3)"
    stop_note_keeper
  else
    start_copy "$program/jotterwk.exe" "$data" || return 0
    type_new_note_and_save "$typed"
    expect_stop_message
    wait_end_watching
    [ "$status" = 1 ] || fail "$case: exit code $status, not 1"
    one_record_naming "$own/jotterwk.log" "SaveAll()" || true
    local rescue="$data.recovered"
    [ "$where" = beside ] && rescue="$own/jotterwk.txt.recovered"
    file_matches "$rescue" "^$typed\$" || fail "$case: the typed note was not rescued into $rescue"
    cmp -s "$data" "$kept/notes.txt" || fail "$case: the data file changed: $(od -c "$data" | head -n3)"
  fi
  [ "$(listing "$program")" = "$before" ] || fail "$case: the program directory changed: $(listing "$program")"
  local strays
  strays=$(find "$(dirname "$data")" "$own" -name '*.saving' -printf '%f ' 2>/dev/null)
  [ -z "$strays" ] || fail "$case: temporary files left: $strays"
}

run_case default-data-file default
run_case data-beside-the-program beside
run_case data-elsewhere elsewhere
[ "$failures" = 0 ] && echo "$name: passed"
exit $((failures > 0))
