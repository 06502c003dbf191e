#!/usr/bin/env bash
# Cancel during copying, at every file of a long run. The setup list names
# KW_CANCEL_FILES files (default 12), then the installer and the list itself
# follow; for each k the installation is cancelled once k files are copied.
# How the user answers the questions that follow (the modes below):
#   undo      abort Yes, "launch the uninstall" OK, uninstall Yes: everything
#             copied goes, with a delete message for each file not yet there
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

# The uninstall on what was copied: a delete message for each program-directory
# file not yet there, none of the program's keys, no entry, no shortcut yet.
uninstall_messages() {  # uninstall_messages K
  local k=$1 slot
  echo "$uninstall_question"
  for slot in $(seq $((k + 1)) "$files"); do
    echo "box Kitwright [OK]: An error occurred while trying to delete the file: $program_dir_win\\${names[slot - 1]}"
  done
  [ "$k" -lt "$last" ] && echo "box Kitwright [OK]: An error occurred while trying to delete the file: $program_dir_win\\setup.lst"
  echo "box Kitwright [OK]: An error occurred trying to delete one of the program's registry keys."
  echo "box Kitwright [OK]: An error occurred trying to delete the uninstall entry."
  echo "box Kitwright [OK]: Could not remove Start Menu shortcut."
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
    close) echo "$exit_question"; echo "exit: 0"; return ;;
    close-no) printf '%s\n' "$exit_question" "$installed_message" "exit: 0"; return ;;
  esac
  echo "$abort_question"
  case $1 in
    undo) echo "$launch_question"; uninstall_messages "$3" ;;
    keep) echo "$launch_question"; echo "$exit_question" ;;
    stay) echo "$launch_question"; echo "$exit_question"; uninstall_messages "$3" ;;
    no-undo) echo "$launch_question"; echo "$uninstall_question" ;;
    go-on) echo "$installed_message" ;;
  esac
  echo "exit: 0"
}

# What a run changed: of slots 1 to k the program-directory files and the
# installer (which an uninstall leaves), or only the installer when undone.
kept_paths() {  # kept_paths K UNDONE
  local k=$1 undone=$2 slot
  {
    [ "$k" -gt "$files" ] && echo "C:/windows/kitwrght.exe"
    if [ -z "$undone" ]; then
      echo "C:/Target"
      for slot in $(seq "$k"); do dest_of "$slot"; done
    fi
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
        same_text "nothing left but what an uninstall keeps" "$(kept_paths "$k" undone)" "$(run_changes)" ;;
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
echo "$name: $runs cancelled runs of $last files in $((SECONDS - started)) s"
finish
