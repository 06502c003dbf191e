#!/usr/bin/env bash
# A file that the setup list names is missing from the shipped folder (or is
# a directory there, or a slot was never filled): Install shows "Some files do
# not exist. Please check the Settings file." and the installer ends before
# copying anything; the directory it had just created stays, empty, and
# nothing else changes. With the file back, Setup installs into that
# directory as usual.
set -euo pipefail
name=setup_source_missing
source "$(dirname "$0")/../../scripts/lib/e2e_setup.sh"
cd "$root"

start_setup_session e2e-missing

program_dir="$drive_c/Target"
program_dir_win='C:\Target'
entry_key='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Jotterwick'
missing=$'shown: Jotterwick Setup\nbox Kitwright [OK]: Some files do not exist. Please check the Settings file.\nexit: 4'
success=$'shown: Jotterwick Setup\nbox Kitwright [OK]: Jotterwick was installed successfully.\nexit: 0'

restage() {
  rm -rf "$stage"
  mkdir -p "$stage"
  cp "$root/build/dist"/* "$stage/"
}

install_paths() {
  {
    echo C:/Target
    (cd "$stage" && grep -o '^file[0-9]*=[^|]*|1' setup.lst | sed 's/^[^=]*=//; s/|1$//; s|^|C:/Target/|')
    echo C:/Target/setup.lst
    echo C:/windows/kitwrght.exe
    echo C:/windows/stkit432.dll
    echo C:/windows/system32/stkit432.dll
    echo "C:/$start_menu_rel/Jotterwick.lnk"
    echo "reg $entry_key"
  } | LC_ALL=C sort
}

# One more slot than the list has lines.
add_empty_slot() {
  awk 'BEGIN { RS = ORS = "\r\n" } /^numfiles=/ { $0 = "numfiles=" substr($0, 10) + 1 } { print }' setup.lst >l
  mv l setup.lst
}

# label | what the fault does to the staged folder (run in it)
rows=(
  'the help page, last of the program-directory files|rm jotterwk.htm'
  'the note keeper, the first listed file|rm jotterwk.exe'
  'the toolkit library for the system directory|rm stkit432.dll'
  'a directory in the place of a listed file|rm README.TXT && mkdir README.TXT'
  'a slot that no line fills|add_empty_slot'
)

forget_install "$program_dir" Jotterwick
snapshot_registry "$work/registry"
for row in "${rows[@]}"; do
  label=${row%%|*}
  fault=${row#*|}
  echo "--- missing: $label"
  forget_install "$program_dir" Jotterwick
  restage
  (cd "$stage" && eval "$fault")
  snapshot_files "$work/files"
  log=$(drive --dir "$program_dir_win" -- "$stage_win\\Setup.exe")
  same_text "the missing-files message, then the end" "$missing" "$log"
  same_text "only the new, empty program directory" C:/Target "$(changes "$work/files" "$work/registry")"

  echo "--- the file back; Setup again"
  restage
  snapshot_files "$work/files"
  log=$(drive --dir "$program_dir_win" -- "$stage_win\\Setup.exe")
  same_text "only the success message" "$success" "$log"
  same_text "everything installed" "$(install_paths | grep -vxF C:/Target)" \
    "$(changes "$work/files" "$work/registry")"
done

finish
