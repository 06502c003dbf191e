#!/usr/bin/env bash
# Find in a UTF-8 data file under Wine, as a user does it: a Greek word in
# other letter cases (σίσυφος, its final sigma too) pasted from the X
# clipboard into the Find box finds ΣΊΣΥΦΟΣ, which typing then replaces, and
# Ctrl+S writes the file back in UTF-8 with its mark, the rest byte for byte.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
name=find_wide
source "$root/scripts/lib/e2e.sh"

require_built "$name" "$root/build/win/jotterwk.exe"
begin_e2e e2e-find-wide
notes="$work/notes.txt"
printf '\xef\xbb\xbfMyth\r\nna\xc3\xafve \xe2\x9c\x93 \xe4\xb8\xad\xe6\x96\x87\r\nthe tale of \xce\xa3\xce\x8a\xce\xa3\xce\xa5\xce\xa6\xce\x9f\xce\xa3 and his stone\r\n###\r\nother\r\n' >"$notes"
printf '\xef\xbb\xbfMyth\r\nna\xc3\xafve \xe2\x9c\x93 \xe4\xb8\xad\xe6\x96\x87\r\nthe tale of X and his stone\r\n###\r\nother\r\n' >"$work/expected.txt"

start_note_keeper "$notes" || exit 1
keys_to "$main" ctrl+f
if find=$(window_named Find); then
  printf 'σίσυφος' | timeout 20 xclip -selection clipboard -loops 1 &
  sleep 0.5
  keys_to "$find" ctrl+v Return
  sleep 0.5
  type_to "$main" "X"
  keys_to "$main" ctrl+s
  file_becomes "$work/expected.txt" "the match was not selected and replaced; the data file holds"
else
  fail "Ctrl+F did not open the Find window"
fi
stop_note_keeper

wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
[ "$failures" = 0 ] && echo "$name: passed"
exit $((failures > 0))
