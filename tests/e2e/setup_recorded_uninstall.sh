#!/usr/bin/env bash
# The uninstall acts only on the installation its uninstall entry records.
# The shipped folder installs into C:\Target and writes a full entry for the
# list of installed programs (version, publisher, icon, place, size, date, no
# change or repair, the program's path quoted). Then kitwrght.exe /u is given
# lists that disagree with that entry: the shipped folder's own, a packager's
# folder holding the same files, the installed list edited to name the
# user's notes or another program's registry key. Each is refused with the
# settings-file message and the whole prefix stays as it was. Lists naming a
# device or a program name with a backslash are refused when read. Last,
# Wine's own uninstaller runs the entry's command, and the prefix is as it was
# before the install but for the two files that always stay.
set -euo pipefail
name=setup_recorded_uninstall
source "$(dirname "$0")/../../scripts/lib/e2e_setup.sh"
cd "$root"

start_setup_session e2e-recorded

program_dir="$drive_c/Target"
program_dir_win='C:\Target'
entry_key='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Jotterwick'
kitwright='C:\windows\kitwrght.exe'
refused='box Kitwright [OK]: There was an error while trying to read the settings file.'

# The data of one value as `wine reg query` shows it: "TYPE DATA".
reg_data() {  # reg_data KEY NAME
  wine reg query "$1" /v "$2" </dev/null 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *\(REG_[A-Z_]*\) *\(.*\)$/\1 \2/p"
}

forget_install "$program_dir" Jotterwick
snapshot_files "$work/files.clean"
snapshot_registry "$work/registry.clean"

echo "--- install into $program_dir_win"
log=$(drive --dir "$program_dir_win" -- "$stage_win\\Setup.exe")
same_text "installed" "$(printf '%s\n' 'shown: Jotterwick Setup' \
  'box Kitwright [OK]: Jotterwick was installed successfully.')" "$(boxes "$log")"

# Every listed file, the installer and the list: their size in whole KB.
bytes=0
for file in jotterwk.exe jotterwk.htm README.TXT stkit432.dll Setup.exe setup.lst; do
  [ -f "$stage/$file" ] && bytes=$((bytes + $(stat -c %s "$stage/$file")))
done
kilobytes=$(((bytes + 1023) / 1024))
rows=(
  "DisplayName|REG_SZ Jotterwick"
  "UninstallString|REG_SZ \"$kitwright\" /u $program_dir_win\\setup.lst"
  "DisplayVersion|REG_SZ 1.4"
  "Publisher|REG_SZ Jotterwick"
  "DisplayIcon|REG_SZ $program_dir_win\\jotterwk.exe,0"
  "InstallLocation|REG_SZ $program_dir_win\\"
  "EstimatedSize|REG_DWORD $(printf '0x%x' "$kilobytes")"
  "NoModify|REG_DWORD 0x1"
  "NoRepair|REG_DWORD 0x1"
  "InstallDate|REG_SZ $(date +%Y%m%d)"
)
for row in "${rows[@]}"; do
  same_text "the entry's ${row%%|*}" "${row#*|}" "$(reg_data "$entry_key" "${row%%|*}")"
done
check "wine uninstaller --list shows the entry" \
  grep -qxF 'Jotterwick|||Jotterwick' <<<"$(wine uninstaller --list </dev/null 2>/dev/null | tr -d '\r')"

# label | list given to /u (or to Setup.exe for a list refused when read) | how it is made
cases=(
  "the shipped folder's list|/u $stage_win\\setup.lst|"
  "a packager's folder with the same files|/u C:\\Packager\\setup.lst|packager"
  "the installed list edited to name the user's notes|/u $program_dir_win\\setup.lst|notes"
  "the installed list edited to name another program's key|/u $program_dir_win\\setup.lst|wine_key"
  "a list naming a device|C:\\Lists\\device.lst|device"
  "a program name with a backslash|C:\\Lists\\nested.lst|nested"
)
installed_list=$(cat "$program_dir/setup.lst")
prepare() {
  printf '%s' "$installed_list" >"$program_dir/setup.lst"
  case "$1" in
    packager)
      mkdir -p "$drive_c/Packager"
      cp "$stage"/* "$drive_c/Packager/"
      ;;
    notes)
      printf 'the user\r\nnotes\r\n' >"$program_dir/jotterwk.txt"
      printf '%s' "$installed_list" | sed 's/^numfiles=4/numfiles=5/' >"$program_dir/setup.lst"
      printf 'file5=jotterwk.txt|1\r\n' >>"$program_dir/setup.lst"
      ;;
    wine_key) printf '%s' "$installed_list" | sed 's/^regkey=.*/regkey=Wine\r/' >"$program_dir/setup.lst" ;;
    device)
      mkdir -p "$drive_c/Lists"
      write_list "$drive_c/Lists/device.lst" programname=Jotterwick 'programdir=C:\Target\' numfiles=1 'file1=CON.txt|1'
      ;;
    nested)
      mkdir -p "$drive_c/Lists"
      write_list "$drive_c/Lists/nested.lst" 'programname=Acme\Notes' 'programdir=C:\Acme\' numfiles=0
      ;;
  esac
}
snapshot_registry "$work/registry.installed"
for row in "${cases[@]}"; do
  IFS='|' read -r label arguments how <<<"$row"
  echo "--- $label"
  prepare "$how"
  snapshot_files "$work/files.before"
  if [[ "$arguments" == /u* ]]; then
    log=$(drive -- "$kitwright" "$arguments")
  else
    log=$(drive -- "$stage_win\\Setup.exe" "$arguments")
  fi
  same_text "refused with the settings-file message alone" "$refused" "$(boxes "$log")"
  same_text "nothing in the prefix changed" "" "$(changes "$work/files.before" "$work/registry.installed")"
done
rm -rf "$drive_c/Packager" "$drive_c/Lists" "$program_dir/jotterwk.txt"
printf '%s' "$installed_list" >"$program_dir/setup.lst"

echo "--- Wine's uninstaller runs the entry's command"
check_removed_through_wine Jotterwick
check "wine uninstaller --list no longer shows it" \
  bash -c "! wine uninstaller --list </dev/null 2>/dev/null | tr -d '\r' | grep -qF 'Jotterwick|||'"

finish
