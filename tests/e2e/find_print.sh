#!/usr/bin/env bash
# Find and printing under Wine with real keys and clicks: Ctrl+N, typing and
# Ctrl+S write a note; F2 puts a time stamp into it that reaches the file;
# Ctrl+F finds a word, which typing then replaces; Print all notes from the
# options menu goes to a test printer that writes PostScript to a file, read
# back as text: a hyphen line before each note, long lines wrapped at 76,
# new pages when a page is full, a line wider than the page going on on the
# next, and a UTF-8 note's characters.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
name=find_print
source "$root/scripts/lib/e2e.sh"

exe="$root/build/win/jotterwk.exe"
printer_tool="$root/build/win/jw_test_printer.exe"
require_built "$name" "$exe" "$printer_tool"
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then start_test_session e2e-find-print; fi

work="$root/build/e2e-find-print-work"
rm -rf "$work"
mkdir -p "$work"
notes="$work/notes.txt"
printout="$work/printout.ps"
wine "$printer_tool" "$printout" </dev/null || { echo "$name: the test printer could not be added"; exit 1; }
printf 'shopping\r\nbuy milk\r\n' >"$notes"
start_note_keeper "$notes" || exit 1

keys_to "$main" ctrl+n
type_to "$main" "zebra crossing at the corner"
keys_to "$main" ctrl+s
file_matches "$notes" '^zebra crossing at the corner$' || fail "Ctrl+S did not write the new note"

# Ctrl+F opens Find; Enter selects the word in the note, which typing replaces.
keys_to "$main" ctrl+f
if find=$(window_named Find); then
  type_to "$find" "CROSSING"
  keys_to "$find" Return
  sleep 0.3
  type_to "$main" "bridge"
  keys_to "$main" ctrl+s
  file_matches "$notes" '^zebra bridge at the corner$' ||
    fail "Ctrl+F and Enter did not select the word: $(tr '\r\n' '  ' <"$notes")"
else
  fail "Ctrl+F did not open the Find window"
fi

keys_to "$main" ctrl+End Return F2 ctrl+s
file_matches "$notes" '^[0-9]+/[0-9]+/[0-9]+( [0-9]+:[0-9]+:[0-9]+.*)?$' ||
  fail "F2 and Ctrl+S did not store a time stamp: $(tr '\r\n' '  ' <"$notes")"

# 100 characters whose only space is at 70: printed as 69, then 30.
long_line="$(printf 'x%.0s' $(seq 69)) $(printf 'y%.0s' $(seq 30))"
keys_to "$main" ctrl+n
type_to "$main" "$long_line"
keys_to "$main" ctrl+s
file_matches "$notes" "^${long_line}\$" || fail "the long note was not written"

# The options menu pops up from the program icon in the bottom row (176 pixels
# from the left, 18 high, 2 above the bottom); "Print all &notes..." asks first.
print_all_notes() {
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$main")
  eval "$geometry"
  xdotool mousemove --window "$main" 185 $((HEIGHT - 11)) click 1
  sleep 0.3
  xdotool key n
  local confirmation
  if confirmation=$(window_named "Jotterwick Confirmation"); then
    keys_to "$confirmation" Return
  else
    fail "Print all notes did not ask first"
  fi
}
print_all_notes

printed_text() { gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile=- "$printout" 2>/dev/null | tr -d '\r' | sed 's/^ *//; s/ *$//'; }
hyphens=$(printf -- '-%.0s' $(seq 76))
expected=$(printf '%s\n' "$hyphens" shopping "buy milk" "$hyphens" "zebra bridge at the corner" TIMESTAMP "$hyphens" \
  "$(printf 'x%.0s' $(seq 69))" "$(printf 'y%.0s' $(seq 30))")
for _ in $(seq 100); do
  [ -s "$printout" ] && printed_text | grep -q '^yyyy' && break
  sleep 0.1
done
got=$(printed_text | grep -v '^$' | sed -E 's#^[0-9]+/[0-9]+/[0-9]+( [0-9:]+.*)?$#TIMESTAMP#' || true)
[ "$got" = "$expected" ] || fail "the printout is not the separated, wrapped notes:
$got"
[ "$(grep -c '^%%Page:' "$printout" || true)" = 1 ] || fail "three short notes took more than a page"

kill "$pid" 2>/dev/null || true
wait_for_exit "$pid"

# Forty notes of five lines do not fit one page: the printer goes on to new
# pages and every line comes out once, in one job.
rm -f "$printout"
for i in $(seq 40); do
  [ "$i" = 1 ] || printf '###\r\n'
  for j in 1 2 3 4 5; do printf 'note %s line %s\r\n' "$i" "$j"; done
done >"$notes"
start_note_keeper "$notes" || exit 1
print_all_notes
for _ in $(seq 100); do
  [ -s "$printout" ] && printed_text | grep -q '^note 40 line 5$' && break
  sleep 0.1
done
pages=$(grep -c '^%%Page:' "$printout" || true)
[ "$pages" -gt 1 ] || fail "forty notes fitted on $pages page"
[ "$(printed_text | grep -c "^$hyphens\$")" = 40 ] || fail "not one hyphen line a note"
[ "$(printed_text | grep -cE '^note [0-9]+ line [0-9]$')" = 200 ] || fail "lines were lost at the page ends"
[ "$(printed_text | grep -c '^note 40 line 5$')" = 1 ] || fail "the last line was not printed once"

kill "$pid" 2>/dev/null || true
wait_for_exit "$pid"

# A UTF-8 note beyond the code page, printed at once with Ctrl+P, comes out as
# its characters (those the printer's font has: it has no CJK ones).
rm -f "$printout"
printf '\xef\xbb\xbfna\xc3\xafve \xe2\x9c\x93 \xce\xa3\xce\x8a\xce\xa3\xce\xa5\xce\xa6\xce\x9f\xce\xa3 Gr\xc3\xbc\xc3\x9fe\r\n' >"$notes"
start_note_keeper "$notes" || exit 1
keys_to "$main" ctrl+p
wide='naïve ✓ ΣΊΣΥΦΟΣ Grüße'
for _ in $(seq 100); do
  [ -s "$printout" ] && printed_text | grep -q 'Grüße' && break
  sleep 0.1
done
[ "$(printed_text | grep -v '^$' | tr -s ' ')" = "$wide" ] || fail "the UTF-8 note printed as: $(printed_text | grep -v '^$')"
kill "$pid" 2>/dev/null || true
wait_for_exit "$pid"

# 76 W's are wider than the page in the print font: the line goes on on the
# next, and nothing of it is lost past the page's edge.
rm -f "$printout"
wide_line=$(printf 'W%.0s' $(seq 76))
printf '%s\r\n' "$wide_line" >"$notes"
start_note_keeper "$notes" || exit 1
keys_to "$main" ctrl+p
pieces=""
for _ in $(seq 100); do
  [ -s "$printout" ] && pieces=$(printed_text | grep -v '^$' || true)
  [ "$(tr -d '\n' <<<"$pieces")" = "$wide_line" ] && break
  sleep 0.1
done
[ "$(tr -d '\n' <<<"$pieces")" = "$wide_line" ] || fail "the wide line printed as: $pieces"
[ "$(wc -l <<<"$pieces")" -ge 2 ] || fail "the line wider than the page printed as one: $pieces"
kill "$pid" 2>/dev/null || true
wait_for_exit "$pid"
wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
[ "$failures" = 0 ] && echo "$name: passed"
exit $((failures > 0))
