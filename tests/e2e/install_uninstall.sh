#!/usr/bin/env bash
# A full install and uninstall in a fresh Wine prefix: build/dist/Setup.exe
# installs into a directory with blanks in its name, driven by keys; the files,
# kitwrght.exe, the shortcut and the uninstall entry are checked; the installed
# note keeper starts from there; Wine's own uninstaller lists the entry and
# runs our uninstall through its UninstallString; afterwards only what must
# stay is left.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/e2e_session.sh"
cd "$root"

dist="$root/build/dist"
[ -f "$dist/Setup.exe" ] && [ -f "$dist/setup.lst" ] || { echo "no build/dist: run scripts/build" >&2; exit 1; }

start_e2e_prefix e2e-install

failures=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}
absent() { [ ! -e "$1" ]; }
reg_query() { wine reg query "$1" 2>/dev/null | tr -d '\r'; }
key_exists() { wine reg query "$1" >/dev/null 2>&1; }
alive() { kill -0 "$1" 2>/dev/null; }

# The first window with exactly this name, waited for.
wait_window() {
  local name=$1 seconds=${2:-30} id
  for _ in $(seq $((seconds * 10))); do
    id=$(xdotool search --name "^${name}\$" 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}

# Focuses a window and sends it keys.
keys_to() {
  local id=$1
  shift
  timeout 10 xdotool windowfocus --sync "$id" >/dev/null 2>&1 || true
  sleep 0.2
  xdotool "$@"
}

# Answers each message box titled $1 with Enter (its default button) while
# process $2 runs; prints how many it answered.
answer_boxes() {
  local title=$1 pid=$2 count=0 id
  for _ in $(seq 600); do
    id=$(xdotool search --name "^${title}\$" 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then
      keys_to "$id" key Return
      count=$((count + 1))
      for _ in $(seq 50); do
        xdotool search --name "^${title}\$" 2>/dev/null | grep -qx "$id" || break
        sleep 0.1
      done
    elif ! alive "$pid"; then
      break
    fi
    sleep 0.1
  done
  echo "$count"
}

drive_c="$WINEPREFIX/drive_c"
stage="$drive_c/kit dist"
mkdir -p "$stage"
cp "$dist"/* "$stage/"
program_dir_win='C:\Program Files\Jotter Wick'
program_dir="$drive_c/Program Files/Jotter Wick"
entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Jotterwick'
settings='HKCU\Software\Jotterwick\Settings'
installed=(jotterwk.exe README.TXT setup.lst)
[ -f "$dist/jotterwk.htm" ] && installed+=(jotterwk.htm)

echo "--- install"
wine 'C:\kit dist\Setup.exe' </dev/null >/dev/null 2>&1 &
setup_pid=$!
setup_window=$(wait_window "Jotterwick Setup") || { echo "FAILED: the setup window did not appear"; exit 1; }
keys_to "$setup_window" key --clearmodifiers End shift+Home BackSpace
xdotool type --delay 20 "$program_dir_win"
xdotool key Return
install_boxes=$(answer_boxes Kitwright "$setup_pid")
setup_status=0
wait "$setup_pid" || setup_status=$?
check "Setup.exe ended with 0 (was $setup_status)" [ "$setup_status" = 0 ]
check "one message at the install, the success message (saw $install_boxes)" [ "$install_boxes" = 1 ]
for name in "${installed[@]}"; do
  check "$name installed" cmp -s "$stage/$name" "$program_dir/$name"
done
check "kitwrght.exe in the Windows directory" cmp -s "$stage/Setup.exe" "$drive_c/windows/kitwrght.exe"
check "stkit432.dll in the system directory" cmp -s "$stage/stkit432.dll" "$drive_c/windows/system32/stkit432.dll"
check "stkit432.dll beside kitwrght.exe" cmp -s "$stage/stkit432.dll" "$drive_c/windows/stkit432.dll"
# In the Start Menu of all users, not in this user's own.
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Jotterwick.lnk"
check "the Start Menu shortcut, for all users" [ -f "$shortcut" ]
check "no shortcut in the user's own Start Menu" \
  [ -z "$(find "$drive_c/users" -path '*Start Menu/Programs/Jotterwick.lnk' 2>/dev/null)" ]
entry_text=$(reg_query "$entry")
check "uninstall entry DisplayName" grep -qF "DisplayName    REG_SZ    Jotterwick" <<<"$entry_text"
check "uninstall entry UninstallString" \
  grep -qiF "UninstallString    REG_SZ    \"C:\\windows\\kitwrght.exe\" /u $program_dir_win\\setup.lst" <<<"$entry_text"
check "wine uninstaller --list shows the entry" \
  grep -qxF 'Jotterwick|||Jotterwick' <<<"$(wine uninstaller --list 2>/dev/null | tr -d '\r')"

echo "--- the installed note keeper"
wine "$program_dir_win\\jotterwk.exe" </dev/null >/dev/null 2>&1 &
note_pid=$!
note_window=$(wait_window "Jotterwick" 10 || true)
if [ -n "$note_window" ]; then
  echo "ok: the note keeper's window came up from $program_dir_win"
  wine taskkill /im jotterwk.exe >/dev/null 2>&1 || true  # a close request, as the close box gives
  for title in "Jotterwick Confirmation" "Jotterwick"; do answer_boxes "$title" "$note_pid" >/dev/null; done
  alive "$note_pid" && { wine taskkill /f /im jotterwk.exe >/dev/null 2>&1 || true; }
fi
note_status=0
wait "$note_pid" || note_status=$?
check "the installed jotterwk.exe ran and ended (status $note_status)" [ "$note_status" = 0 ]
settings_written=
if key_exists "$settings"; then
  settings_written=1
  echo "ok: the note keeper wrote its settings to $settings"
else
  # Stand in for a note keeper that keeps no settings yet, so that their
  # removal is still checked.
  echo "note: the note keeper wrote nothing under $settings; the test writes a value there in its place"
  wine reg add "$settings" /v SaveEvery /d 5 /f >/dev/null 2>&1
  check "a stand-in settings value written" key_exists "$settings"
fi
made_by_program=$(cd "$program_dir" && ls -A | grep -vxF -f <(printf '%s\n' "${installed[@]}") || true)

echo "--- uninstall through Wine's uninstaller"
wine uninstaller --remove Jotterwick </dev/null >/dev/null 2>&1 &
uninstaller_pid=$!
uninstall_boxes=0
for _ in $(seq 20); do
  uninstall_boxes=$((uninstall_boxes + $(answer_boxes Kitwright "$uninstaller_pid")))
  pgrep -f 'kitwrght.exe' >/dev/null || break
  sleep 0.5
done
wait "$uninstaller_pid" || true
check "the uninstall asked and reported (saw $uninstall_boxes boxes)" [ "$uninstall_boxes" -ge 2 ]
for name in "${installed[@]}"; do
  check "$name removed" absent "$program_dir/$name"
done
if [ -z "$made_by_program" ]; then
  check "the program directory removed" absent "$program_dir"
else
  left=$(cd "$program_dir" 2>/dev/null && ls -A || true)
  check "only the note keeper's own files stay ($(echo $made_by_program))" [ "$left" = "$made_by_program" ]
fi
check "the shortcut removed" absent "$shortcut"
check "the uninstall entry removed" bash -c "! wine reg query '$entry' >/dev/null 2>&1"
check "wine uninstaller --list no longer shows it" \
  bash -c "! wine uninstaller --list 2>/dev/null | tr -d '\r' | grep -qF 'Jotterwick|||'"
check "the settings removed${settings_written:+, written by the note keeper}" \
  bash -c "! wine reg query 'HKCU\\Software\\Jotterwick' >/dev/null 2>&1"
check "kitwrght.exe stays in the Windows directory" [ -f "$drive_c/windows/kitwrght.exe" ]
check "stkit432.dll stays in the system directory" [ -f "$drive_c/windows/system32/stkit432.dll" ]

if [ "$failures" -ne 0 ]; then
  echo "install_uninstall: $failures checks failed"
  exit 1
fi
echo "install_uninstall: all checks passed"
