#!/usr/bin/env bash
# Names with characters the ANSI code page lacks, each beside the file that
# the system's own 8-bit form of the name would open instead. A data file
# named on the command line, as a shortcut or another program may name it:
# 1. code page 1252: "ｎｏｔｅｓ.txt" (full-width letters) beside "notes.txt";
#    the typed note is saved into the full-width file and "notes.txt" stays
#    (and, 5., a name of more than MAX_PATH bytes in code page 932 but fewer
#    UTF-16 units, which the 8-bit file calls still take, saves as any other);
# 2. code page 932: "a¥b.txt" (the yen sign, U+00A5) beside the folder "a"
#    holding "b.txt", which a yen sign turned into "\" would name;
# 3. a full-width name that no file has yet: the default file, as for any
#    name that cannot be used, and no question;
# 4. the program itself in a directory "ｎｏｔｅｓ" (as the installer may put
#    it) beside a directory "notes": the default data file is the one beside
#    the program.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
name=names_beyond_code_page
source "$root/scripts/lib/e2e.sh"

exe="$root/build/win/jotterwk.exe"
reader="$root/build/win/jw_window_text.exe"
require_built "$name" "$exe" "$reader"
begin_e2e e2e-names-beyond
editor_id=117  # IDC_TEXTNOTES

editor_text() { wine "$reader" Jotterwick JotterwickMain "$editor_id" </dev/null 2>/dev/null | tr -d '\r' || true; }
editor_shows() {
  local shown=""
  for _ in $(seq 60); do
    shown=$(editor_text)
    [ "$shown" = "$1" ] && return 0
    sleep 0.05
  done
  fail "$2: the editor shows '$shown'"
}

# --- 1. Full-width letters under code page 1252.
printf 'ascii file\r\n' >"$work/notes.txt"
printf 'full width file\r\n' >"$work/ｎｏｔｅｓ.txt"
cp "$work/notes.txt" "$work/ascii.txt"
notes="$work/ｎｏｔｅｓ.txt"
start_note_keeper "$notes"
editor_shows "full width file" "the full-width name under code page 1252"
xdotool mousemove --window "$main" 149 122 click 1
keys_to "$main" ctrl+End
type_to "$main" "!"
keys_to "$main" ctrl+s
printf 'full width file!\r\n' >"$work/expected.txt"
file_becomes "$work/expected.txt" "the typed note did not reach the full-width file"
cmp -s "$work/notes.txt" "$work/ascii.txt" || fail "notes.txt beside it changed"
stop_note_keeper

# --- 2. The yen sign under code page 932.
mkdir -p "$work/a"
printf 'yen file\r\n' >"$work/a¥b.txt"
printf 'other file\r\n' >"$work/a/b.txt"
wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 wine "$exe" "$(winpath "$work/a¥b.txt")" </dev/null >/dev/null 2>&1 &
pid=$!
main=$(window_named Jotterwick) || fail "the main window did not show under code page 932"
editor_shows "yen file" "a yen sign in the name under code page 932"
stop_note_keeper

# --- 3. A full-width name of no file: the default file, without a question.
program_dir="$work/program"
mkdir -p "$program_dir"
cp "$exe" "$program_dir/"
printf 'default file\r\n' >"$program_dir/jotterwk.txt"
wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
wine "$program_dir/jotterwk.exe" "$(winpath "$work/ｎｅｗ.txt")" </dev/null >/dev/null 2>&1 &
pid=$!
editor_shows "default file" "a missing full-width name"
question=$(wine "$reader" Jotterwick '#32770' </dev/null 2>/dev/null | tr -d '\r' || true)
[ -z "$question" ] || fail "a question was asked for a name that cannot be used: $question"
stop_note_keeper
[ ! -e "$work/new.txt" ] || fail "the look-alike new.txt was made"

# --- 4. The program in a directory beyond the code page.
mkdir -p "$work/ｎｏｔｅｓ" "$work/notes"
cp "$exe" "$work/ｎｏｔｅｓ/"
printf 'beside the program\r\n' >"$work/ｎｏｔｅｓ/jotterwk.txt"
printf 'look-alike directory\r\n' >"$work/notes/jotterwk.txt"
wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
wine "$work/ｎｏｔｅｓ/jotterwk.exe" </dev/null >/dev/null 2>&1 &
pid=$!
editor_shows "beside the program" "the default data file of a program beyond the code page"
stop_note_keeper

# --- 5. A deep name under code page 932: 120 double-byte letters in it.
deep="$work/$(printf '\xe3\x83\xa1%.0s' $(seq 60))/$(printf '\xe3\x83\xa2%.0s' $(seq 60))"  # メ... and モ...
mkdir -p "$deep"
notes="$deep/n.txt"
printf 'deep file\r\n' >"$notes"
wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 wine "$exe" "$(winpath "$notes")" </dev/null >/dev/null 2>&1 &
pid=$!
main=$(window_named Jotterwick) || fail "the main window did not show for the deep name"
editor_shows "deep file" "the deep name under code page 932"
xdotool mousemove --window "$main" 149 122 click 1
keys_to "$main" ctrl+End
type_to "$main" "!"
keys_to "$main" ctrl+s
printf 'deep file!\r\n' >"$work/expected.txt"
file_becomes "$work/expected.txt" "the typed note did not reach the file of the deep name"
stop_note_keeper

[ "$failures" = 0 ] && echo "$name: passed"
exit $((failures > 0))
