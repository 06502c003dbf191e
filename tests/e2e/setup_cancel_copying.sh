#!/usr/bin/env bash
# Cancel during copying, at every file of a long run. The setup list names
# KW_CANCEL_FILES files (default 16), then the installer and the list itself
# follow; for each k the installation is cancelled once k files are copied
# and the abort is confirmed. The "launch the uninstall" question is answered
# OK (undo: everything copied goes, with a delete message for each listed file
# not yet there) or Cancel and then OK at the exit question (keep: exactly the
# first k files stay). After each kept run a full installation over what was
# left must work. Odd k undo, even k keep; k = 1 and the last k both ways,
# every k both ways with KW_CANCEL_BOTH=1.
#
# The cancel lands between file k and file k+1 for certain: in each run file
# k is made large, the click is queued while it is still being copied, and
# the copy run handles events only between files.
set -euo pipefail
name=setup_cancel_copying
source "$(dirname "$0")/../../scripts/lib/e2e_setup.sh"
cd "$root"

files=${KW_CANCEL_FILES:-16}
both=${KW_CANCEL_BOTH:-}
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

abort_boxes=$'box Kitwright [Yes No]: Are you sure you want to abort the current installation?
box Kitwright [OK Cancel]: I will now try to launch the uninstall program.\\nWe\'ll see what happens...\\n\\nIf you want to abort entirely, choose Cancel. Note that some files may remain in the program directory.'

expected_undo_log() {
  local k=$1 slot
  echo "shown: Jotterwick Setup"
  echo "cancel: pressed during the copy"
  echo "$abort_boxes"
  echo "box Kitwright [Yes No]: Are you sure you want to uninstall Jotterwick?"
  for slot in $(seq $((k + 1)) "$files"); do
    echo "box Kitwright [OK]: An error occurred while trying to delete the file: $program_dir_win\\${names[slot - 1]}"
  done
  [ "$k" -lt "$last" ] && echo "box Kitwright [OK]: An error occurred while trying to delete the file: $program_dir_win\\setup.lst"
  echo "box Kitwright [OK]: An error occurred trying to delete one of the program's registry keys."
  echo "box Kitwright [OK]: An error occurred trying to delete the uninstall entry."
  echo "box Kitwright [OK]: Could not remove Start Menu shortcut."
  echo "box Kitwright [OK]: The uninstall was completed successfully."
  echo "exit: 0"
}

expected_keep_log() {
  echo "shown: Jotterwick Setup"
  echo "cancel: pressed during the copy"
  echo "$abort_boxes"
  echo "box Kitwright [OK Cancel]: Are you sure you want to exit Setup?"
  echo "exit: 0"
}

# What stays of slots 1 to k: the program-directory ones and the installer.
kept_paths() {  # kept_paths K UNDONE
  local k=$1 undone=$2 slot
  {
    [ "$k" -gt "$files" ] && echo "C:/windows/kitwrght.exe"
    if [ -z "$undone" ]; then
      echo "C:/Target"
      for slot in $(seq "$k"); do [ "$slot" -ne $((files + 1)) ] && dest_of "$slot"; done
    fi
  } | LC_ALL=C sort -u
}

full_install_paths() {
  { kept_paths "$last" ""; echo "C:/$start_menu_rel/Jotterwick.lnk"; echo "reg $entry_key"; } | LC_ALL=C sort -u
}

small_sources
forget_install "$program_dir" Jotterwick
snapshot_registry "$work/registry"
runs=0
for k in $(seq "$last"); do
  modes=$([ $((k % 2)) -eq 1 ] && echo undo || echo keep)
  if [ -n "$both" ] || [ "$k" -eq 1 ] || [ "$k" -eq "$last" ]; then modes="undo keep"; fi
  for mode in $modes; do
    echo "--- cancel after $k of $last files, $mode"
    forget_install "$program_dir" Jotterwick
    small_sources
    read -r watch size < <(make_large "$k")
    snapshot_files "$work/files"
    if [ "$mode" = undo ]; then
      log=$(drive --dir "$program_dir_win" --cancel-at "$watch" "$size" \
        --answer 'Are you sure you want to abort=Yes' --answer 'I will now try=OK' \
        --answer 'Are you sure you want to uninstall=Yes' -- "$stage_win\\Setup.exe")
      same_text "the messages of an undone installation" "$(expected_undo_log "$k")" "$log"
      same_text "nothing left but what an uninstall keeps" "$(kept_paths "$k" undone)" \
        "$(changes "$work/files" "$work/registry")"
    else
      log=$(drive --dir "$program_dir_win" --cancel-at "$watch" "$size" \
        --answer 'Are you sure you want to abort=Yes' --answer 'I will now try=Cancel' \
        --answer 'Are you sure you want to exit Setup?=OK' -- "$stage_win\\Setup.exe")
      same_text "the messages of a kept installation" "$(expected_keep_log)" "$log"
      same_text "exactly the first $k files stay" "$(kept_paths "$k" "")" "$(changes "$work/files" "$work/registry")"
      check "they are whole copies of their sources" copied_match "$k"
      log=$(drive --dir "$program_dir_win" -- "$stage_win\\Setup.exe")
      same_text "a full installation over them" \
        $'shown: Jotterwick Setup\nbox Kitwright [OK]: Jotterwick was installed successfully.\nexit: 0' "$log"
      same_text "it installed everything" "$(full_install_paths)" "$(changes "$work/files" "$work/registry")"
      check "every file a whole copy of its source" copied_match "$last"
      check "the uninstall entry names the list" [ "$(reg_value "$entry_key" UninstallString)" = \
        "C:\\windows\\kitwrght.exe /u $program_dir_win\\setup.lst" ]
    fi
    runs=$((runs + 1))
  done
done
echo "$name: $runs cancelled runs of $last files in $((SECONDS - started)) s"
finish
