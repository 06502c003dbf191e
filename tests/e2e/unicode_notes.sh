#!/usr/bin/env bash
# Notes in every script, with real keys and the X clipboard under Wine.
# 1. A UTF-8 file with its mark: the editor shows "naïve ✓ 中文" and "Grüße"
#    exactly (read back through the window); Ctrl+S writes it back unchanged.
# 2. An 8-bit file with é and ï: Ctrl+S without typing writes it byte for
#    byte; an ASCII edit keeps it 8-bit.
# 3. "naïve ✓ 中文" put on the X clipboard (xclip) and pasted with Ctrl+V:
#    Ctrl+S writes the whole file as UTF-8 with its mark, the pasted text
#    exactly and the other notes' é and ï converted.
# 4. The same when "✓" is typed into an 8-bit file's note.
# 5. In the Japanese code page (932), a note whose bytes are no text in it
#    (a lead byte without its trail byte) would be lost by that switch: the
#    pasted "✓" stays in the editor, one message names that note, and the
#    file is not touched. Nor is it when a letter is typed into that note
#    itself, whose cut byte the editor shows as a stand-in.
# 6. A file as Notepad writes it, UTF-8 without the mark: the editor shows
#    "café" and "naïve"; a typed "✓" is saved as UTF-8, still without the
#    mark, and the other note keeps its bytes (read in the code page and
#    converted, each "é" would have become "Ã©").
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
name=unicode_notes
source "$root/scripts/lib/e2e.sh"

exe="$root/build/win/jotterwk.exe"
reader="$root/build/win/jw_window_text.exe"
require_built "$name" "$exe" "$reader"
begin_e2e e2e-unicode-notes
notes="$work/notes.txt"
editor_id=117  # IDC_TEXTNOTES
clipboard_pid=""
trap '[ -n "$clipboard_pid" ] && kill "$clipboard_pid" 2>/dev/null; stop_test_session' EXIT

# The editor's text as the window holds it, in UTF-8, without CRs.
editor_text() { wine "$reader" Jotterwick JotterwickMain "$editor_id" </dev/null 2>/dev/null | tr -d '\r'; }

# The go-to list's field (the list in use, sorted 110 or unsorted 111).
goto_text() {
  for id in 110 111; do wine "$reader" Jotterwick JotterwickMain "$id" </dev/null 2>/dev/null || true; done |
    tr -d '\r' | head -n 1
}

# Waits until $1 (editor_text or goto_text) gives $2; fails with $3.
shows() {
  local shown=""
  for _ in $(seq 60); do
    shown=$($1)
    [ "$shown" = "$2" ] && return 0
    sleep 0.05
  done
  fail "$3: the window shows '$shown'"
}
editor_shows() { shows editor_text "$@"; }

# The text of the message box that shows, once it shows ("" if none does).
box_text() {
  local text=""
  for _ in $(seq 100); do
    text=$(wine "$reader" Jotterwick '#32770' </dev/null 2>/dev/null | tr -d '\r') && [ -n "$text" ] && break
    sleep 0.05
  done
  printf '%s' "$text"
}

# Answers the message box over the main window with Return.
close_box() {
  local box
  box=$(xdotool search --onlyvisible --name '^Jotterwick$' 2>/dev/null | grep -vx "$main" | head -n 1 || true)
  if [ -n "$box" ]; then keys_to "$box" Return; fi
}

click_into_editor() { xdotool mousemove --window "$main" 149 122 click 1; }

# --- 1. A UTF-8 file with its mark, shown exactly.
printf '\xef\xbb\xbfna\xc3\xafve \xe2\x9c\x93 \xe4\xb8\xad\xe6\x96\x87\r\n###\r\nGr\xc3\xbc\xc3\x9fe\r\n' >"$notes"
cp "$notes" "$work/utf8.txt"
start_note_keeper "$notes"
editor_shows "naïve ✓ 中文" "a UTF-8 note"
shows goto_text "naïve ✓ 中文" "a UTF-8 note's title"
import -window root "$work/utf8_note.png" 2>/dev/null || true
click_into_editor
keys_to "$main" ctrl+period
editor_shows "Grüße" "the second UTF-8 note"
save_and_wait
file_becomes "$work/utf8.txt" "Ctrl+S without typing changed the UTF-8 file"
stop_note_keeper

# --- 2. An 8-bit file with é and ï.
printf 'caf\xe9\r\n###\r\nna\xefve\r\n' >"$notes"
cp "$notes" "$work/ansi.txt"
start_note_keeper "$notes"
editor_shows "café" "an 8-bit note"
click_into_editor
save_and_wait
file_becomes "$work/ansi.txt" "Ctrl+S without typing changed the 8-bit file"
keys_to "$main" ctrl+End
type_to "$main" "s"
keys_to "$main" ctrl+s
printf 'caf\xe9s\r\n###\r\nna\xefve\r\n' >"$work/ansi_edited.txt"
file_becomes "$work/ansi_edited.txt" "an ASCII edit did not keep the file 8-bit"

# --- 3. Pasted from the X clipboard: the file becomes UTF-8.
printf 'na\xc3\xafve \xe2\x9c\x93 \xe4\xb8\xad\xe6\x96\x87' | xclip -selection clipboard -t UTF8_STRING -loops 0 &
clipboard_pid=$!
sleep 0.3
keys_to "$main" ctrl+Home shift+End
keys_to "$main" ctrl+v
editor_shows "naïve ✓ 中文" "the pasted text"
keys_to "$main" ctrl+s
printf '\xef\xbb\xbfna\xc3\xafve \xe2\x9c\x93 \xe4\xb8\xad\xe6\x96\x87\r\n###\r\nna\xc3\xafve\r\n' >"$work/pasted.txt"
file_becomes "$work/pasted.txt" "the paste did not turn the file into UTF-8"
shows goto_text "naïve ✓ 中文" "the pasted note's title after Save All"
import -window root "$work/pasted.png" 2>/dev/null || true
keys_to "$main" ctrl+period
editor_shows "naïve" "the other note after the switch"
stop_note_keeper
kill "$clipboard_pid" 2>/dev/null || true
clipboard_pid=""

# --- 4. Typed: xdotool types a character beyond the keyboard's by a spare key.
printf 'caf\xe9\r\n###\r\nna\xefve\r\n' >"$notes"
start_note_keeper "$notes"
click_into_editor
keys_to "$main" ctrl+End
type_to "$main" "✓"
editor_shows "café✓" "the typed check mark"
keys_to "$main" ctrl+s
printf '\xef\xbb\xbfcaf\xc3\xa9\xe2\x9c\x93\r\n###\r\nna\xc3\xafve\r\n' >"$work/typed.txt"
file_becomes "$work/typed.txt" "a typed check mark did not turn the file into UTF-8"
stop_note_keeper

# --- 5. A note that cannot become UTF-8 without loss, under code page 932.
printf '\x93\xfa\x96\x7b\r\n###\r\nbroken \x93\r\n' >"$notes"  # 日本, then a cut character
cp "$notes" "$work/cp932.txt"
wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
wine reg add 'HKCU\Software\Jotterwick\Settings' /v Sorted /d False /f </dev/null >/dev/null 2>&1
LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 wine "$exe" "$(winpath "$notes")" </dev/null >/dev/null 2>&1 &
pid=$!
main=$(window_named Jotterwick) || fail "the main window did not show under code page 932"
editor_shows "日本" "a note in code page 932"
printf '\xe2\x9c\x93' | xclip -selection clipboard -t UTF8_STRING -loops 0 &
clipboard_pid=$!
sleep 0.3
click_into_editor
keys_to "$main" ctrl+End ctrl+v
editor_shows "日本✓" "the pasted check mark"
keys_to "$main" ctrl+s
message=$(box_text)
grep -qF "The text of this note was not stored and stays in the editor; the notes were not saved." <<<"$message" ||
  fail "no message about the text not stored: $message"
grep -qF 'but the note "broken ?" holds bytes' <<<"$message" || fail "the message does not name the damaged note: $message"
import -window root "$work/refused.png" 2>/dev/null || true
close_box
file_becomes "$work/cp932.txt" "the refused save changed the file"
editor_shows "日本✓" "the refused text after the message"
stop_note_keeper
kill "$clipboard_pid" 2>/dev/null || true
clipboard_pid=""

# --- 5b. Plain letters typed into that broken note itself: its stand-in would
# take the cut byte's place in UTF-8, so nothing is stored either.
printf 'broken \x93\r\n###\r\n\x93\xfa\x96\x7b\r\n' >"$notes"
cp "$notes" "$work/cp932.txt"
LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 wine "$exe" "$(winpath "$notes")" </dev/null >/dev/null 2>&1 &
pid=$!
main=$(window_named Jotterwick) || fail "the main window did not show under code page 932"
editor_shows "broken �" "the broken note with its stand-in"
click_into_editor
keys_to "$main" ctrl+End x
editor_shows "broken �x" "a letter typed after the stand-in"
keys_to "$main" ctrl+s
message=$(box_text)
grep -qF "This note held bytes that are no text in the system's code page." <<<"$message" ||
  fail "no message about the shown note's own bytes: $message"
close_box
file_becomes "$work/cp932.txt" "the letter typed into the broken note changed the file"
stop_note_keeper

# --- 6. UTF-8 without the mark, as Notepad writes it.
printf 'caf\xc3\xa9\r\n###\r\nna\xc3\xafve\r\n' >"$notes"
wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
wine reg add 'HKCU\Software\Jotterwick\Settings' /v Sorted /d False /f </dev/null >/dev/null 2>&1
wine "$exe" "$(winpath "$notes")" </dev/null >/dev/null 2>&1 &
pid=$!
main=$(window_named Jotterwick) || fail "the main window did not show for UTF-8 without the mark"
editor_shows "café" "a note of UTF-8 without the mark"
click_into_editor
keys_to "$main" ctrl+End
type_to "$main" "✓"
editor_shows "café✓" "the check mark typed into UTF-8 without the mark"
keys_to "$main" ctrl+s
printf 'caf\xc3\xa9\xe2\x9c\x93\r\n###\r\nna\xc3\xafve\r\n' >"$work/unmarked.txt"
file_becomes "$work/unmarked.txt" "UTF-8 without the mark was not kept as it was"
stop_note_keeper

[ "$failures" = 0 ] && echo "$name: passed"
exit $((failures > 0))
