#!/usr/bin/env bash
# A setup list that names a file outside the directories it installs into
# ("..\", an absolute path, a drive) is refused before the setup window
# shows, with the settings-file message, and nothing anywhere changes: marker
# files sit where each escape would land (or what an uninstall would delete)
# and stay as they were. The refusal holds for an uninstall too.
set -euo pipefail
name=setup_list_escapes
source "$(dirname "$0")/../../scripts/lib/e2e_setup.sh"
cd "$root"

start_setup_session e2e-escapes

refused=$'box Kitwright [OK]: There was an error while trying to read the settings file.\nexit: 3'  # list refused
outside_win=$(winpath "$outside")

# Where the escapes would land: beside the program directory, in the Windows
# directory (from the system directory), outside the prefix. Old, so that an
# escaped copy would replace them.
mkdir -p "$drive_c/Apps/Target"
for marker in "$drive_c/Apps/escape.txt" "$drive_c/windows/escape.txt" "$outside/escape.txt"; do
  echo "marker $marker" >"$marker"
  touch -d '2020-01-01 12:00' "$marker"
done
echo "what an escape would copy" >"$drive_c/escape.txt"  # the source side of ".."
head=(programname=Jotterwick 'programdir=C:\Apps\Target\' shortcut=README.TXT 'regparent=Software\' regkey=KwEscape)
good='file1=README.TXT|1'
write_list "$drive_c/Apps/Target/setup.lst" "${head[@]}" numfiles=2 "$good" 'file2=..\escape.txt|1'

# label | the line that escapes (numfiles=2 and file1 come first)
rows=(
  '"..\" beside the program directory|file2=..\escape.txt|1'
  '"../" with forward slashes|file2=../escape.txt|1'
  '"..\" out of the system directory|file2=..\escape.txt|2'
  '"..\" after a subdirectory|file2=sub\..\..\escape.txt|1'
  '"..\" as the only name|file2=..|1'
  'a dots-only name|file2=...\escape.txt|1'
  'an absolute path|file2=\escape.txt|1'
  "a drive path outside the prefix|file2=$outside_win\\escape.txt|1"
  'a drive-relative path|file2=C:escape.txt|1'
  'a shortcut that leaves the program directory|shortcut=..\..\windows\notepad.exe'
)

snapshot_registry "$work/registry"
for row in "${rows[@]}"; do
  label=${row%%|*}
  line=${row#*|}
  echo "--- $label: $line"
  write_list "$stage/setup.lst" "${head[@]}" numfiles=2 "$good" 'file2=jotterwk.exe|1' "$line"
  snapshot_files "$work/files"
  log=$(drive --dir 'C:\Apps\Target' -- "$stage_win\\Setup.exe")
  same_text "refused, the setup window never shown" "$refused" "$log"
  same_text "nothing changed" "" "$(changes "$work/files" "$work/registry")"
done

echo "--- an uninstall from a list with \"..\\\""
snapshot_files "$work/files"
log=$(drive --answer 'Are you sure you want to uninstall=Yes' -- "$stage_win\\Setup.exe" '/u C:\Apps\Target\setup.lst')
same_text "refused before the uninstall question" "$refused" "$log"
same_text "nothing deleted or changed" "" "$(changes "$work/files" "$work/registry")"
for marker in "$drive_c/Apps/escape.txt" "$drive_c/windows/escape.txt" "$outside/escape.txt"; do
  check "marker $(basename "$(dirname "$marker")")/escape.txt untouched" grep -qxF "marker $marker" "$marker"
done

echo "--- the same list without the escape installs"
write_list "$stage/setup.lst" "${head[@]}" numfiles=1 "$good"
snapshot_files "$work/files"
log=$(drive --dir 'C:\Apps\Target' -- "$stage_win\\Setup.exe")
same_text "installed" $'shown: Jotterwick Setup\nbox Kitwright [OK]: Jotterwick was installed successfully.\nexit: 0' "$log"
same_text "only the named places changed" "$(printf '%s\n' "C:/$start_menu_rel/Jotterwick.lnk" \
  C:/Apps/Target/README.TXT C:/Apps/Target/setup.lst C:/windows/kitwrght.exe C:/windows/stkit432.dll \
  'reg HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Jotterwick' | LC_ALL=C sort)" \
  "$(changes "$work/files" "$work/registry")"

finish
