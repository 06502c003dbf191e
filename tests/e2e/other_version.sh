#!/usr/bin/env bash
# A data file changed by another program while the real note keeper runs is
# never overwritten unseen. With real keys and files, each kind of save asks
# first (title "Jotterwick", Yes, No and Cancel):
# - Ctrl+S, Enter (Yes, the default): ours saved, theirs kept as notes.txt.other;
# - Ctrl+S, N (No): theirs loaded, our changed note added to it as a new note;
# - closing (Alt+F4), Escape (Cancel): the window stays, nothing written; then
#   Yes: ours saved and theirs kept as notes.txt.other.2, and the program ends;
# - autosave (SaveEvery 1, the real one-minute timer): asks at the first tick;
#   after Cancel the next tick neither asks nor writes; the user's Ctrl+S asks again.
# Every file is compared byte for byte.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
name=other_version
source "$root/scripts/lib/e2e.sh"

exe="$root/build/win/jotterwk.exe"
require_built "$name" "$exe" "$root/build/win/jw_window_text.exe"
own_session=
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then start_test_session e2e-other; own_session=1; fi

work="$root/build/e2e-other-work"
rm -rf "$work"
mkdir -p "$work/expected"
notes="$work/notes.txt"
settings='HKCU\Software\Jotterwick\Settings'
pid=
end_script() {
  if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null || true; fi
  if [ -n "$own_session" ]; then stop_test_session; fi
}
trap end_script EXIT

# The message box titled Jotterwick, not the main window of that title;
# waits up to $1 seconds (default 10).
question_window() {
  local id
  for _ in $(seq $((${1:-10} * 20))); do
    for id in $(xdotool search --onlyvisible --name '^Jotterwick$' 2>/dev/null); do
      [ "$id" != "$main" ] && { echo "$id"; return 0; }
    done
    sleep 0.05
  done
  return 1
}

# Checks the question's text and buttons; $1 names where the other version goes.
check_question() {
  local text
  text=$(wine "$root/build/win/jw_window_text.exe" Jotterwick '#32770' </dev/null 2>/dev/null | tr -d '\r')
  grep -qxF "The file $(winpath "$notes") was changed by another program since I last read or saved it." <<<"$text" ||
    fail "the question does not name the file: $text"
  grep -qxF "Yes: save your notes, and keep the other version as $(winpath "$1")." <<<"$text" ||
    fail "the question does not say where the other version goes: $text"
  for button in '&Yes' '&No' 'Cancel'; do grep -qxF "$button" <<<"$text" || fail "no $button button: $text"; done
}

# Another program writes $1 (printf form) into the data file; kept as expected/$2.
other_program_writes() {
  printf "$1" >"$work/expected/$2"
  cp "$work/expected/$2" "$notes"
}

# Waits until file $1 holds exactly the bytes of expected/$2.
expect_bytes() {
  for _ in $(seq 100); do cmp -s "$1" "$work/expected/$2" && return 0; sleep 0.05; done
  cmp "$1" "$work/expected/$2" || fail "$(basename "$1") is not $2: $(od -c "$1" 2>&1 | head -n3)"
}

printf 'kept note\r\n' >"$notes"
start_note_keeper "$notes" || exit 1

# --- Ctrl+S, then Enter: Yes.
keys_to "$main" ctrl+n
type_to "$main" "mine"
other_program_writes 'kept note\r\n###\r\ntheirs, from a sync\r\n' theirs1
keys_to "$main" ctrl+s
question=$(question_window) || { fail "Ctrl+S did not ask"; exit 1; }
check_question "$notes.other"
keys_to "$question" Return
printf 'kept note\r\n###\r\nmine\r\n' >"$work/expected/ours1"
expect_bytes "$notes" ours1
expect_bytes "$notes.other" theirs1

# --- Ctrl+S, then N: No.
other_program_writes 'their second version\r\n' theirs2
keys_to "$main" ctrl+End
type_to "$main" " and more"
keys_to "$main" ctrl+s
question=$(question_window) || { fail "the second Ctrl+S did not ask"; exit 1; }
keys_to "$question" n
printf 'their second version\r\n###\r\nmine and more\r\n' >"$work/expected/merged"
expect_bytes "$notes" merged
expect_bytes "$notes.other" theirs1

# --- Closing: Escape (Cancel), then Yes.
other_program_writes 'their third\r\n' theirs3
keys_to "$main" ctrl+End
type_to "$main" " at close"
for answer in Escape Return; do
  keys_to "$main" alt+F4
  confirm=$(window_named "Jotterwick Confirmation") || { fail "no exit question"; break; }
  keys_to "$confirm" Return
  question=$(question_window) || { fail "closing did not ask"; break; }
  check_question "$notes.other.2"
  keys_to "$question" "$answer"
  if [ "$answer" = Escape ]; then
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || fail "Cancel at the question did not keep the program running"
    expect_bytes "$notes" theirs3
  fi
done
wait_for_exit "$pid"
pid=
printf 'their second version\r\n###\r\nmine and more at close\r\n' >"$work/expected/ours3"
expect_bytes "$notes" ours3
expect_bytes "$notes.other.2" theirs3
expect_bytes "$notes.other" theirs1

# --- Autosave every minute.
wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
wine reg add "$settings" /v SaveEvery /d 1 /f </dev/null >/dev/null 2>&1
wine "$exe" "$(winpath "$notes")" </dev/null >/dev/null 2>&1 &
pid=$!
main=$(window_named Jotterwick) || { fail "the main window did not show again"; exit 1; }
keys_to "$main" ctrl+n
type_to "$main" "typed before the tick"
other_program_writes 'their fourth\r\n' theirs4
question=$(question_window 80) || { fail "autosave did not ask"; exit 1; }
check_question "$notes.other.3"
keys_to "$question" Escape
# The next tick comes within a minute: no question, no write.
if question=$(question_window 70); then
  fail "autosave asked again about the same change"
  keys_to "$question" Escape
fi
expect_bytes "$notes" theirs4
keys_to "$main" ctrl+s
question=$(question_window) || { fail "Ctrl+S after the autosave's Cancel did not ask"; exit 1; }
keys_to "$question" Return
printf 'their second version\r\n###\r\nmine and more at close\r\n###\r\ntyped before the tick\r\n' >"$work/expected/ours4"
expect_bytes "$notes" ours4
expect_bytes "$notes.other.3" theirs4
kill "$pid" 2>/dev/null || true
wait_for_exit "$pid"
pid=

[ "$failures" = 0 ] && echo "$name: passed"
exit $((failures > 0))
