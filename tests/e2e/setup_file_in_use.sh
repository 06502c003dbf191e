#!/usr/bin/env bash
# A destination file that another process holds open with no sharing while
# the shipped folder installs: an older one cannot be replaced, so the user
# sees "Error copying file: " with its source, the rest installs and the
# success message follows, with exit code 4; the held file stays as it was. Once the other
# program lets go, running Setup again replaces it. A held file that is newer
# than the one shipped is kept without a word, before and after.
set -euo pipefail
name=setup_file_in_use
source "$(dirname "$0")/../../scripts/lib/e2e_setup.sh"
cd "$root"

start_setup_session e2e-in-use

program_dir="$drive_c/Target"
program_dir_win='C:\Target'
entry_key='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Jotterwick'
installed=(jotterwk.exe README.TXT setup.lst)
[ -f "$stage/jotterwk.htm" ] && installed+=(jotterwk.htm)
success=$'shown: Jotterwick Setup\nbox Kitwright [OK]: Jotterwick was installed successfully.\nexit: 0'

# Everything a full installation of the shipped folder changes.
install_paths() {
  {
    echo C:/Target
    for file in "${installed[@]}"; do echo "C:/Target/$file"; done
    echo C:/windows/kitwrght.exe
    echo C:/windows/stkit432.dll
    echo C:/windows/system32/stkit432.dll
    echo "C:/$start_menu_rel/Jotterwick.lnk"
    echo "reg $entry_key"
  } | LC_ALL=C sort
}
without() {  # without PATH...: install_paths less those
  install_paths | grep -vxF -f <(printf '%s\n' "$@")
}

holder_pid=
hold() {  # hold WINDOWS_PATH: waits until the file is held
  rm -f "$work/release" "$work/hold.out"
  wine "$kw_drive" hold "$1" "$(winpath "$work/release")" </dev/null >"$work/hold.out" 2>/dev/null &
  holder_pid=$!
  for _ in $(seq 200); do
    grep -q held "$work/hold.out" 2>/dev/null && return 0
    sleep 0.05
  done
  echo "FAILED: $1 could not be held: $(cat "$work/hold.out")"
  exit 1
}
release() {
  touch "$work/release"
  wait "$holder_pid" || true
}

same_install() {  # same_install PATH...: these installed files equal their sources
  local file
  for file in "$@"; do cmp -s "$stage/$file" "$program_dir/$file" || return 1; done
}

# label | held destination (from C:\) | its source in the shipped folder | age against the shipped file
rows=(
  'the note keeper, running from the program directory|Target\jotterwk.exe|jotterwk.exe|older'
  'the toolkit library in the system directory|windows\system32\stkit432.dll|stkit432.dll|older'
  'the uninstaller in the Windows directory|windows\kitwrght.exe|Setup.exe|older'
  'a newer note keeper, running|Target\jotterwk.exe|jotterwk.exe|newer'
)

forget_install "$program_dir" Jotterwick
snapshot_registry "$work/registry"
for row in "${rows[@]}"; do
  IFS='|' read -r label held_win source age <<<"$row"
  held="$drive_c/${held_win//\\//}"
  held_path="C:/${held_win//\\//}"
  echo "--- $label ($age), held open with no sharing"
  forget_install "$program_dir" Jotterwick
  mkdir -p "$(dirname "$held")"
  echo "a build of $source the user already has" >"$held"
  if [ "$age" = older ]; then touch -d '2020-01-01 12:00' "$held"; else touch -d tomorrow "$held"; fi
  cp -p "$held" "$work/held.before"
  hold "C:\\$held_win"
  snapshot_files "$work/files"
  log=$(drive --dir "$program_dir_win" -- "$stage_win\\Setup.exe")
  planted=()
  [ "${held_win%%\\*}" = Target ] && planted+=(C:/Target)  # the directory was there already
  if [ "$age" = older ]; then
    same_text "the copy error, then the success message" \
      "$(printf '%s\n' "shown: Jotterwick Setup" "box Kitwright [OK]: Error copying file: $stage_win\\$source" \
        "box Kitwright [OK]: Jotterwick was installed successfully." "exit: 4")" "$log"
  else
    same_text "kept without a word" "$success" "$log"
  fi
  same_text "everything else installed, the held file untouched" "$(without "$held_path" "${planted[@]}")" \
    "$(changes "$work/files" "$work/registry")"
  check "the held file is still the user's" cmp -s "$work/held.before" "$held"
  check "the other files are whole copies" same_install $(printf '%s\n' "${installed[@]}" | grep -vxF "$source")
  check "the uninstall entry names the list" \
    [ "$(reg_value "$entry_key" UninstallString)" = "\"C:\\windows\\kitwrght.exe\" /u $program_dir_win\\setup.lst" ]

  echo "--- the other program ends; Setup again"
  release
  snapshot_files "$work/files"
  snapshot_registry "$work/registry.installed"
  log=$(drive --dir "$program_dir_win" -- "$stage_win\\Setup.exe")
  same_text "only the success message" "$success" "$log"
  if [ "$age" = older ]; then
    # The note keeper's version and publisher come with it into the entry.
    entry_now=()
    [ "$source" = jotterwk.exe ] && entry_now=("reg $entry_key")
    same_text "the held file replaced, the shortcut made again" \
      "$(printf '%s\n' "$held_path" "C:/$start_menu_rel/Jotterwick.lnk" "${entry_now[@]}" | LC_ALL=C sort)" \
      "$(changes "$work/files" "$work/registry.installed")"
    check "it is the shipped one now" cmp -s "$stage/$source" "$held"
  else
    same_text "the newer file kept again, the shortcut made again" "C:/$start_menu_rel/Jotterwick.lnk" \
      "$(changes "$work/files" "$work/registry.installed")"
    check "it is still the user's" cmp -s "$work/held.before" "$held"
  fi
done

finish
