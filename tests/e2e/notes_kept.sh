#!/usr/bin/env bash
# Notes kept whole and in their place, with real keys under Wine.
# 1. A data file whose first note holds a NUL byte: Ctrl+S, and moving to the
#    next note and back, leave the file byte for byte as it was; typing into
#    the other note changes only that note; typing into the NUL note makes it
#    the text the editor shows (the NUL shown as a space).
# 2. A new data file (one empty note), sorted and unsorted go-to list: Ctrl+N,
#    "zebra", Ctrl+N, "apple", Ctrl+S puts each word into its own new note.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
name=notes_kept
source "$root/scripts/lib/e2e.sh"

exe="$root/build/win/jotterwk.exe"
require_built "$name" "$exe"
begin_e2e e2e-notes-kept
notes="$work/notes.txt"
key='HKCU\Software\Jotterwick\Settings'

# Starts the note keeper on $notes with only the setting Sorted=$1 stored.
start_with_sorted() {
  wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
  wine reg add "$key" /v Sorted /d "$1" /f </dev/null >/dev/null 2>&1
  wine "$exe" "$(winpath "$notes")" </dev/null >/dev/null 2>&1 &
  pid=$!
  main=$(window_named Jotterwick) || { fail "the main window did not show"; return 1; }
}

# --- 1. A note with a NUL byte.
printf 'before\0after\r\nline2\r\n###\r\nsecond\r\n' >"$notes"
cp "$notes" "$work/original.txt"
start_with_sorted False
# A click in the middle of the window puts the caret into the note editor.
xdotool mousemove --window "$main" 149 122 click 1
save_and_wait
file_becomes "$work/original.txt" "Ctrl+S without typing changed the note with the NUL"
keys_to "$main" ctrl+period
keys_to "$main" ctrl+comma
save_and_wait
file_becomes "$work/original.txt" "moving away and back without typing changed the note with the NUL"

keys_to "$main" ctrl+period ctrl+End
type_to "$main" "X"
keys_to "$main" ctrl+comma ctrl+s
printf 'before\0after\r\nline2\r\n###\r\nsecondX\r\n' >"$work/other_typed.txt"
file_becomes "$work/other_typed.txt" "typing into the other note changed the note with the NUL"

keys_to "$main" ctrl+End
type_to "$main" "!"
keys_to "$main" ctrl+s
printf 'before after\r\nline2!\r\n###\r\nsecondX\r\n' >"$work/nul_typed.txt"
file_becomes "$work/nul_typed.txt" "typing into the note with the NUL did not store the text shown"
stop_note_keeper

# --- 2. New among equal titles, in both lists.
for sorted in True False; do
  printf '\r\n' >"$notes"
  start_with_sorted "$sorted" || continue
  keys_to "$main" ctrl+n
  type_to "$main" "zebra"
  keys_to "$main" ctrl+n
  type_to "$main" "apple"
  keys_to "$main" ctrl+s
  printf '\r\n###\r\nzebra\r\n###\r\napple\r\n' >"$work/new_notes.txt"
  file_becomes "$work/new_notes.txt" "Sorted=$sorted: New did not show the new note"
  stop_note_keeper
done

wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
[ "$failures" = 0 ] && echo "$name: passed"
exit $((failures > 0))
