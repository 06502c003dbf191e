#!/usr/bin/env bash
# Cancel during copying, at every file of a long run. The setup list names
# KW_CANCEL_FILES files (default 12), then the installer and the list itself
# follow; for each k the installation is cancelled once k files are copied.
# How the user answers the questions that follow (the modes below):
#   undo      abort Yes, "launch the uninstall" OK, uninstall Yes: the machine
#             is exactly as before the run, with one message at the end
#   keep      abort Yes, "launch" Cancel, exit question OK: exactly the first
#             k files stay
#   stay      abort Yes, "launch" Cancel, exit question Cancel (the window
#             stays), uninstall Yes: undone as with undo
#   no-undo   abort Yes, "launch" OK, uninstall No: the first k files stay
#   go-on     abort No: copying goes on and the installation completes
#   close     the close box instead of Cancel, exit question OK: the
#             installer ends at once, exactly the first k files stay
#   close-no  the close box, exit question Cancel: copying goes on
# After each run that leaves files, a full installation over them must work.
# Then the same list over an earlier installation (other bytes, older files,
# the note keeper's settings, a file of the user's): undo at every file gives
# the whole prefix back unchanged, and Wine's uninstaller still removes the
# earlier installation afterwards.
# Odd k undo, even k keep; k = 1 and the last k in every mode, every k in
# every mode with KW_CANCEL_ALL_MODES=1. Those runs in every mode compare the
# whole registry (two seconds a snapshot); the others check the keys that the
# installer names, unless KW_CANCEL_ALL_MODES is set.
#
# The cancel lands between file k and file k+1 for certain: in each run file
# k is made large, the click is queued while it is still being copied, and
# the copy run handles events only between files.
set -euo pipefail
name=setup_cancel_copying
source "$(dirname "$0")/../../scripts/lib/e2e_setup.sh"
cd "$root"

files=${KW_CANCEL_FILES:-12}
all_modes=${KW_CANCEL_ALL_MODES:-}
big_size=$((32 * 1024 * 1024))
start_setup_session e2e-cancel
started=$SECONDS

program_dir="$drive_c/Target"
program_dir_win='C:\Target'
entry_key='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Jotterwick'
names=()
for i in $(seq "$files"); do names+=("$(printf 'f%02d.dat' "$i")"); done
last=$((files + 2))  # the installer, then the list

list_lines=(programname=Jotterwick "programdir=$program_dir_win\\" shortcut=f01.dat 'regparent=Software\'
  regkey=KwCancel "numfiles=$files")
for i in $(seq "$files"); do list_lines+=("file$i=${names[i - 1]}|1"); done
setup_exe_original="$work/Setup.exe"
cp "$stage/Setup.exe" "$setup_exe_original"

small_sources() {
  local i
  for i in $(seq "$files"); do
    head -c 1000 < <(yes "file ${names[i - 1]}") >"$stage/${names[i - 1]}"
  done
  cp "$setup_exe_original" "$stage/Setup.exe"
  write_list "$stage/setup.lst" "${list_lines[@]}"
}

# The source of slot k made large (the installer padded after its image, the
# list with lines that are not settings); prints its destination and size.
make_large() {
  local k=$1
  if [ "$k" -le "$files" ]; then
    head -c "$big_size" /dev/zero | tr '\0' 'z' >"$stage/${names[k - 1]}"
    echo "$program_dir_win\\${names[k - 1]} $big_size"
  elif [ "$k" -eq $((files + 1)) ]; then
    { cat "$setup_exe_original"; head -c "$big_size" /dev/zero; } >"$stage/Setup.exe"
    echo "C:\\windows\\kitwrght.exe $(stat -c %s "$stage/Setup.exe")"
  else
    { printf '%s\r\n' "${list_lines[@]}"; head -n 1500000 < <(yes $'padding, not a setting\r'); } \
      >"$stage/setup.lst"
    echo "$program_dir_win\\setup.lst $(stat -c %s "$stage/setup.lst")"
  fi
}

# Destinations (as changed_paths names them) and sources of slots 1 to k.
dest_of() {  # dest_of SLOT
  if [ "$1" -le "$files" ]; then echo "C:/Target/${names[$1 - 1]}"
  elif [ "$1" -eq $((files + 1)) ]; then echo "C:/windows/kitwrght.exe"
  else echo "C:/Target/setup.lst"; fi
}
source_of() {  # source_of SLOT
  if [ "$1" -le "$files" ]; then echo "$stage/${names[$1 - 1]}"
  elif [ "$1" -eq $((files + 1)) ]; then echo "$stage/Setup.exe"
  else echo "$stage/setup.lst"; fi
}
copied_match() {  # copied_match K: slots 1 to k hold their sources exactly
  local slot dest
  for slot in $(seq "$1"); do
    dest=$(dest_of "$slot")
    cmp -s "$(source_of "$slot")" "$drive_c/${dest#C:/}" || return 1
  done
}

abort_question='box Kitwright [Yes No]: Are you sure you want to abort the current installation?'
launch_question="box Kitwright [OK Cancel]: I will now try to launch the uninstall program.\\nWe'll see what happens...\\n\\nIf you want to abort entirely, choose Cancel. Note that some files may remain in the program directory."
exit_question='box Kitwright [OK Cancel]: Are you sure you want to exit Setup?'
uninstall_question='box Kitwright [Yes No]: Are you sure you want to uninstall Jotterwick?'
installed_message='box Kitwright [OK]: Jotterwick was installed successfully.'

# The undo of what was copied: the question, then one message.
uninstall_messages() {
  echo "$uninstall_question"
  echo "box Kitwright [OK]: The uninstall was completed successfully."
}

# mode | Cancel or the close box | answers (kw_drive --answer rules, ";"
# between them) | what stays
modes=(
  "undo|cancel|Are you sure you want to abort=Yes;I will now try=OK;Are you sure you want to uninstall=Yes|nothing"
  "keep|cancel|Are you sure you want to abort=Yes;I will now try=Cancel;Are you sure you want to exit Setup?=OK|copied"
  "stay|cancel|Are you sure you want to abort=Yes;I will now try=Cancel;Are you sure you want to exit Setup?=Cancel;Are you sure you want to uninstall=Yes|nothing"
  "no-undo|cancel|Are you sure you want to abort=Yes;I will now try=OK;Are you sure you want to uninstall=No|copied"
  "go-on|cancel|Are you sure you want to abort=No|everything"
  "close|close|Are you sure you want to exit Setup?=OK|copied"
  "close-no|close|Are you sure you want to exit Setup?=Cancel|everything"
)

expected_log() {  # expected_log MODE HOW K
  echo "shown: Jotterwick Setup"
  echo "$2: pressed during the copy"
  case $1 in
    close) echo "$exit_question"; echo "exit: 5"; return ;;  # cancelled
    close-no) printf '%s\n' "$exit_question" "$installed_message" "exit: 0"; return ;;
  esac
  echo "$abort_question"
  case $1 in
    undo) echo "$launch_question"; uninstall_messages ;;
    keep) echo "$launch_question"; echo "$exit_question" ;;
    stay) echo "$launch_question"; echo "$exit_question"; uninstall_messages ;;
    no-undo) echo "$launch_question"; echo "$uninstall_question" ;;
    go-on) echo "$installed_message"; echo "exit: 0"; return ;;
  esac
  echo "exit: 5"  # cancelled
}

# What a run changed: slots 1 to k (with the toolkit beside the installer
# once the installer is copied), or nothing at all when undone.
kept_paths() {  # kept_paths K UNDONE
  local k=$1 undone=$2 slot
  [ -n "$undone" ] && return 0
  {
    [ "$k" -gt "$files" ] && echo "C:/windows/stkit432.dll"
    echo "C:/Target"
    for slot in $(seq "$k"); do dest_of "$slot"; done
  } | LC_ALL=C sort -u
}

full_install_paths() {
  { kept_paths "$last" ""; echo "C:/$start_menu_rel/Jotterwick.lnk"; echo "reg $entry_key"; } | LC_ALL=C sort -u
}

# What the run changed: the files, and the whole registry or the keys named.
run_changes() {
  if [ -n "$whole_registry" ]; then
    changes "$work/files" "$work/registry"
    return
  fi
  snapshot_files "$work/files.after"
  {
    changed_paths "$work/files" "$work/files.after"
    local key
    for key in "$entry_key" 'HKEY_CURRENT_USER\Software\KwCancel'; do
      wine reg query "$key" </dev/null >/dev/null 2>&1 && echo "reg $key"
    done
  } | LC_ALL=C sort -u
}

check_full_install() {
  same_text "it installed everything" "$(full_install_paths)" "$(run_changes)"
  check "every file a whole copy of its source" copied_match "$last"
  check "the uninstall entry names the list" [ "$(reg_value "$entry_key" UninstallString)" = \
    "\"C:\\windows\\kitwrght.exe\" /u $program_dir_win\\setup.lst" ]
}

modes_at() {  # modes_at K
  if [ -n "$all_modes" ] || [ "$1" -eq 1 ] || [ "$1" -eq "$last" ]; then
    echo undo keep stay no-undo go-on close close-no
  elif [ $(($1 % 2)) -eq 1 ]; then
    echo undo
  else
    echo keep
  fi
}

small_sources
forget_install "$program_dir" Jotterwick
snapshot_registry "$work/registry"
runs=0
for k in $(seq "$last"); do
  whole_registry=
  [ "$(modes_at "$k" | wc -w)" -gt 1 ] && whole_registry=1
  for mode in $(modes_at "$k"); do
    echo "--- cancel after $k of $last files: $mode"
    row=$(printf '%s\n' "${modes[@]}" | grep "^$mode|")
    IFS='|' read -r _ how rules stays <<<"$row"
    answers=()
    IFS=';' read -ra rule_list <<<"$rules"
    for rule in "${rule_list[@]}"; do answers+=(--answer "$rule"); done
    forget_install "$program_dir" Jotterwick
    small_sources
    read -r watch size < <(make_large "$k")
    snapshot_files "$work/files"
    log=$(drive --dir "$program_dir_win" "--$how-at" "$watch" "$size" "${answers[@]}" -- "$stage_win\\Setup.exe")
    same_text "what the user saw" "$(expected_log "$mode" "$how" "$k")" "$log"
    case $stays in
      nothing)
        same_text "the machine as before the run" "" "$(run_changes)" ;;
      copied)
        same_text "exactly the first $k files stay" "$(kept_paths "$k" "")" "$(run_changes)"
        check "they are whole copies of their sources" copied_match "$k"
        log=$(drive --dir "$program_dir_win" -- "$stage_win\\Setup.exe")
        same_text "a full installation over them" \
          "$(printf '%s\n' "shown: Jotterwick Setup" "$installed_message" "exit: 0")" "$log"
        check_full_install ;;
      everything) check_full_install ;;
    esac
    runs=$((runs + 1))
  done
done

# --- Over an earlier installation: an older build of every listed file, the
# entry, the shortcut, kitwrght.exe with the toolkit beside it, the note
# keeper's settings and a file of the user's. Each listed file of the new
# build replaces its older copy through a temporary file beside it; the
# large one being copied there is where Cancel is pressed.
earlier_sources() {
  local i
  small_sources
  for i in $(seq "$files"); do printf 'the earlier %s\r\n' "${names[i - 1]}" >"$stage/${names[i - 1]}"; done
  touch -d '2020-01-01 12:00' "$stage"/f*.dat "$stage/setup.lst"
}
forget_install "$program_dir" Jotterwick
big_size=$((96 * 1024 * 1024))  # the copy into the temporary file is watched by listing its directory
earlier_sources
log=$(drive --dir "$program_dir_win" -- "$stage_win\\Setup.exe")
same_text "the earlier installation" "$(printf '%s\n' "shown: Jotterwick Setup" "$installed_message" "exit: 0")" "$log"
wine reg add 'HKCU\Software\KwCancel' /v SaveEvery /d 5 /f </dev/null >/dev/null 2>&1
printf 'my own notes\r\n' >"$program_dir/notes.txt"
snapshot_files "$work/earlier.files"
snapshot_registry "$work/earlier.registry"
cp -a "$program_dir" "$work/earlier.target"
over_earlier=0
for k in $(seq "$last"); do
  [ "$k" -eq $((files + 1)) ] && continue  # the same installer build is kept, not replaced
  echo "--- over the earlier installation, cancel while file $k of $last replaces its older copy: undo"
  small_sources
  read -r _ size < <(make_large "$k")
  snapshot_files "$work/files"  # the earlier installation, with this run's sources staged
  log=$(drive --dir "$program_dir_win" --cancel-in "$program_dir_win" "$size" \
    --answer "Are you sure you want to abort=Yes" --answer "I will now try=OK" \
    --answer "Are you sure you want to uninstall=Yes" -- "$stage_win\\Setup.exe")
  same_text "what the user saw" "$(expected_log undo cancel "$k")" "$log"
  same_text "the whole prefix as before the run" "" "$(changes "$work/files" "$work/earlier.registry")"
  same_text "the program directory as the earlier installation left it" "" \
    "$(changed_paths <(grep ' C:/Target' "$work/earlier.files") <(grep ' C:/Target' "$work/files.after"))"
  check "every earlier file back byte for byte" diff -r "$work/earlier.target" "$program_dir"
  over_earlier=$((over_earlier + 1))
done

echo "--- over the earlier installation, cancelled and kept: no old copy stays beside a file"
small_sources
read -r _ size < <(make_large 5)
snapshot_files "$work/files"
log=$(drive --dir "$program_dir_win" --cancel-in "$program_dir_win" "$size" \
  --answer "Are you sure you want to abort=Yes" --answer "I will now try=Cancel" \
  --answer "Are you sure you want to exit Setup?=OK" -- "$stage_win\\Setup.exe")
same_text "what the user saw" "$(expected_log keep cancel 5)" "$log"
same_text "the first 5 files replaced, nothing else" "$(for slot in $(seq 5); do dest_of "$slot"; done)" \
  "$(changes "$work/files" "$work/earlier.registry")"
check "they are whole copies of their sources" copied_match 5

echo "--- Wine's uninstaller removes the earlier installation afterwards"
uninstall_log=$(drive --descendants --answer "Are you sure you want to uninstall=Yes" -- uninstaller.exe --remove Jotterwick)
same_text "it asked, then could only leave the user's file and its directory" \
  "$(printf '%s\n' "$uninstall_question" \
    "box Kitwright [OK]: Could not remove the program directory. There may still be other files inside." \
    "box Kitwright [OK]: The uninstall was completed successfully.")" "$(grep '^box' <<<"$uninstall_log")"
check "only the user's file stays in the program directory" [ "$(ls -A "$program_dir")" = notes.txt ]
check "the entry is gone" bash -c "! wine reg query '$entry_key' >/dev/null 2>&1"
check "the note keeper's settings are gone" bash -c "! wine reg query 'HKCU\\Software\\KwCancel' >/dev/null 2>&1"
check "the shortcut is gone" [ ! -e "$drive_c/$start_menu_rel/Jotterwick.lnk" ]

echo "$name: $runs cancelled runs of $last files, $over_earlier over an earlier installation, in $((SECONDS - started)) s"
finish
