#!/usr/bin/env bash
# The installer as a user and a deployment script meet it, each run compared
# with the whole prefix (drive_c and the registry) before and after:
#   - every way it ends has its own exit code (README.md lists them);
#   - a directory typed with a trailing blank installs there, and Wine's own
#     uninstaller removes it again, shortcut included, with only kitwrght.exe
#     and the toolkit beside it left: the list ships no toolkit, so the
#     uninstall finds it beside kitwrght.exe;
#   - a directory too long for the list's files is refused before anything
#     is made;
#   - a settings-file path in double quotes works in both command-line forms;
#   - a list saved with a UTF-8 byte-order mark installs;
#   - the uninstall's messages show paths as written, not lower-cased.
set -euo pipefail
name=setup_mends_and_exit_codes
source "$(dirname "$0")/../../scripts/lib/e2e_setup.sh"
cd "$root"

start_setup_session e2e-mends
entry_key='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Jotterwick'
installed_message='box Kitwright [OK]: Jotterwick was installed successfully.'
uninstall_question='box Kitwright [Yes No]: Are you sure you want to uninstall Jotterwick?'
uninstalled='box Kitwright [OK]: The uninstall was completed successfully.'
lnk="C:/$start_menu_rel/Jotterwick.lnk"

# A list of two small files (no toolkit among them) for the directory given.
list_for() {  # list_for PROGRAM_DIR_WIN [PREFIX_BYTES]
  printf '%s' "${2:-}" >"$stage/mends.lst"
  printf '%s\r\n' programname=Jotterwick "programdir=$1\\" shortcut=First.txt 'regparent=Software\' \
    regkey=KwMends numfiles=2 'file1=First.txt|1' 'file2=Second.txt|1' >>"$stage/mends.lst"
}
printf 'first\r\n' >"$stage/First.txt"
printf 'second\r\n' >"$stage/Second.txt"
rm -f "$drive_c/windows/system32/stkit432.dll"  # only the installer's own copy serves

# What a full installation of mends.lst into DIR (as C:/...) changes.
install_paths() {  # install_paths DIR
  printf '%s\n' "$1" "$1/First.txt" "$1/Second.txt" "$1/mends.lst" C:/windows/kitwrght.exe \
    C:/windows/stkit432.dll "$lnk" "reg $entry_key" | LC_ALL=C sort
}

# Runs kw_drive against a fresh snapshot; sets `log` and `changed`.
run() {  # run KW_DRIVE_ARGUMENTS...
  snapshot_files "$work/files"
  snapshot_registry "$work/registry"
  log=$(drive "$@")
  changed=$(changes "$work/files" "$work/registry")
}

echo "--- the ends that change nothing, each with its code"
list_for 'C:\Target'
printf 'programname=Jotterwick\r\nfile1=early.txt|1\r\nnumfiles=1\r\n' >"$stage/refused.lst"
# label | the installer's arguments | the log (";" between lines)
rows=(
  "command line not understood|C:\\a list.lst|box Kitwright [OK]: Invalid command line options. The correct syntax is:\\n\\n    kitwrght [/u] settings_file;exit: 1"
  "list missing|C:\\nowhere\\setup.lst|box Kitwright [OK]: Error: settings file (SETUP.LST) not found.\\nThat file is kinda important. Can't do without.;exit: 2"
  "list refused|\"$stage_win\\refused.lst\"|box Kitwright [OK]: There was an error while trying to read the settings file.;exit: 3"
  "uninstall from a list nothing installed|/u \"$stage_win\\mends.lst\"|box Kitwright [OK]: There was an error while trying to read the settings file.;exit: 3"
)
for row in "${rows[@]}"; do
  IFS='|' read -r label arguments expected <<<"$row"
  echo "- $label"
  run --answer "Are you sure you want to uninstall=No" -- "$stage_win\\Setup.exe" "$arguments"
  same_text "$label: the message and the code" "$(tr ';' '\n' <<<"$expected")" "$log"
  same_text "$label: nothing changed" "" "$changed"
done

echo "- another copy running"
wine "$stage_win\\Setup.exe" "$stage_win\\mends.lst" </dev/null >/dev/null 2>&1 &
first_pid=$!
for _ in $(seq 100); do xdotool search --name '^Jotterwick Setup$' >/dev/null 2>&1 && break; sleep 0.1; done
run -- "$stage_win\\Setup.exe" "\"$stage_win\\mends.lst\""
same_text "the second copy: its message and code 9" \
  "$(printf '%s\n' "box Kitwright [OK]: You are already running an instance of Kitwright" "exit: 9")" "$log"
same_text "nothing changed" "" "$changed"
wine taskkill /f /im Setup.exe </dev/null >/dev/null 2>&1 || true
wait "$first_pid" 2>/dev/null || true

echo "--- a directory too long for the list's files: refused before anything is made"
# The directory alone fits the limit; with the list's longest file name it would not.
long_dir="C:\\$(printf 'd%.0s' $(seq 240))"
list_for 'C:\Target'
sed -i 's/^file2=Second.txt/file2=Second-with-a-longer-name.txt/' "$stage/mends.lst"
cp "$stage/Second.txt" "$stage/Second-with-a-longer-name.txt"
run --dir "$long_dir" --timeout 8 -- "$stage_win\\Setup.exe" "\"$stage_win\\mends.lst\""
same_text "its message, the window kept (ended by the test)" \
  "$(printf '%s\n' "shown: Jotterwick Setup" \
    "box Kitwright [OK]: The directory you specified is too long for the program's files. Please choose a shorter one." \
    timeout "exit: 99")" "$log"
same_text "nothing made" "" "$changed"

echo "--- an existing directory others may change: refused before anything is copied"
# Wine gives a directory that everyone may write to on the Unix side a list
# that lets Everyone change it.
mkdir -p "$drive_c/Open to all"
chmod 777 "$drive_c/Open to all"
list_for 'C:\Target'
run --dir 'C:\Open to all' --timeout 8 -- "$stage_win\\Setup.exe" "\"$stage_win\\mends.lst\""
same_text "its message, the window kept (ended by the test)" \
  "$(printf '%s\n' "shown: Jotterwick Setup" \
    "box Kitwright [OK]: Other users can change the files in the directory you specified, so the program there could be replaced. Please choose another one." \
    timeout "exit: 99")" "$log"
same_text "nothing copied" "" "$changed"
chmod 755 "$drive_c/Open to all"
run --dir 'C:\Open to all' -- "$stage_win\\Setup.exe" "\"$stage_win\\mends.lst\""
same_text "closed to others, it installs" "$(printf '%s\n' "shown: Jotterwick Setup" "$installed_message" "exit: 0")" "$log"
forget_install "$drive_c/Open to all" Jotterwick

echo "--- a directory typed with a trailing blank; a quoted list path"
list_for 'C:\Target'
run --dir 'C:\Trail ' -- "$stage_win\\Setup.exe" "\"$stage_win\\mends.lst\""
same_text "installed, code 0" "$(printf '%s\n' "shown: Jotterwick Setup" "$installed_message" "exit: 0")" "$log"
same_text "installed into C:\\Trail and nowhere else" "$(install_paths C:/Trail)" "$changed"
check "the entry names the list there" \
  [ "$(reg_value "$entry_key" UninstallString)" = '"C:\windows\kitwrght.exe" /u C:\Trail\mends.lst' ]

echo "--- Wine's uninstaller removes it, shortcut included, with the toolkit beside kitwrght.exe"
wine reg add 'HKCU\Software\KwMends' /v SaveEvery /d 5 /f </dev/null >/dev/null 2>&1  # as the program would
run --descendants --answer "Are you sure you want to uninstall=Yes" -- uninstaller.exe "--remove Jotterwick"
same_text "asked, then done" "$(printf '%s\n' "$uninstall_question" "$uninstalled")" "$(grep '^box' <<<"$log")"
same_text "everything but kitwrght.exe and its toolkit gone, the program's settings too" \
  "$( { install_paths C:/Trail | grep -vxF -e C:/windows/kitwrght.exe -e C:/windows/stkit432.dll
        echo 'reg HKEY_CURRENT_USER\Software\KwMends'; } | LC_ALL=C sort)" "$changed"

echo "--- a list with a UTF-8 byte-order mark; the quoted uninstall; paths as written"
list_for 'C:\Mixed Case' $'\xEF\xBB\xBF'
run --dir 'C:\Mixed Case' -- "$stage_win\\Setup.exe" "\"$stage_win\\mends.lst\""
same_text "installed, code 0" "$(printf '%s\n' "shown: Jotterwick Setup" "$installed_message" "exit: 0")" "$log"
same_text "installed into C:\\Mixed Case" "$(install_paths 'C:/Mixed Case' | grep -vxF -e C:/windows/kitwrght.exe -e C:/windows/stkit432.dll)" "$changed"
run --answer "Are you sure you want to uninstall=No" -- 'C:\windows\kitwrght.exe' '/u "C:\Mixed Case\mends.lst"'
same_text "uninstall declined: the question, code 7" "$(printf '%s\n' "$uninstall_question" "exit: 7")" "$log"
same_text "uninstall declined: nothing changed" "" "$changed"
rm "$drive_c/Mixed Case/Second.txt"
run --answer "Are you sure you want to uninstall=Yes" -- 'C:\windows\kitwrght.exe' '/u "C:\Mixed Case\mends.lst"'
same_text "the missing file named as written, the success message, code 8" \
  "$(printf '%s\n' "$uninstall_question" \
    'box Kitwright [OK]: An error occurred while trying to delete the file: C:\Mixed Case\Second.txt' \
    "box Kitwright [OK]: An error occurred trying to delete one of the program's registry keys." \
    "$uninstalled" "exit: 8")" "$log"
same_text "the rest removed" "$(printf '%s\n' 'C:/Mixed Case' 'C:/Mixed Case/First.txt' 'C:/Mixed Case/mends.lst' "$lnk" \
  "reg $entry_key" | LC_ALL=C sort)" "$changed"

echo "--- the same uninstall again: its list is gone"
run --answer "Are you sure you want to uninstall=Yes" -- 'C:\windows\kitwrght.exe' '/u "C:\Mixed Case\mends.lst"'
same_text "list missing, code 2" \
  "$(printf '%s\n' "box Kitwright [OK]: Error: settings file (SETUP.LST) not found.\\nThat file is kinda important. Can't do without." "exit: 2")" "$log"
same_text "nothing changed" "" "$changed"

finish
