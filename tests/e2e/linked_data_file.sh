#!/usr/bin/env bash
# A data file that is a link to a file elsewhere, as a user links the notes
# into a sync folder: Ctrl+S writes the linked file, twice in a row (the
# second save finds the file as the first left it), and the data file stays
# a link; the backups lie beside the linked file.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
name=linked_data_file
source "$root/scripts/lib/e2e.sh"

exe="$root/build/win/jotterwk.exe"
require_built "$name" "$exe"
begin_e2e e2e-linked-data-file
mkdir -p "$work/synced" "$work/program"
printf 'synced note\r\n' >"$work/synced/notes.txt"
ln -s ../synced/notes.txt "$work/program/jotterwk.txt"
notes="$work/synced/notes.txt"

# Named as it stands: winpath would resolve the link itself.
wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
wine "$exe" "Z:$(tr '/' '\\' <<<"$work/program/jotterwk.txt")" </dev/null >/dev/null 2>&1 &
pid=$!
main=$(window_named Jotterwick) || fail "the main window did not show"
xdotool mousemove --window "$main" 149 122 click 1
for round in 1 2; do
  keys_to "$main" ctrl+End
  type_to "$main" "!"
  keys_to "$main" ctrl+s
  printf 'synced note%s\r\n' "$(printf '!%.0s' $(seq "$round"))" >"$work/expected.txt"
  file_becomes "$work/expected.txt" "save $round did not reach the linked file"
  [ -L "$work/program/jotterwk.txt" ] || fail "save $round replaced the link with a file of its own"
done
stop_note_keeper
[ "$(readlink "$work/program/jotterwk.txt")" = ../synced/notes.txt ] || fail "the link names another file"
ls "$work/synced" | grep -q '^notes\.txt\.bak1$' || fail "no backup beside the linked file: $(ls "$work/synced")"
[ -z "$(ls "$work/program" | grep -v '^jotterwk\.txt$' || true)" ] ||
  fail "files beside the link: $(ls "$work/program")"

[ "$failures" = 0 ] && echo "$name: passed"
exit $((failures > 0))
