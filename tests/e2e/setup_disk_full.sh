#!/usr/bin/env bash
# The shipped installer on a program directory that fills up (a small tmpfs
# mounted as C:\Full): a new file that does not fit is reported and leaves no
# half-written file; a newer build that does not fit over an older file
# leaves the old file whole and nothing beside it. Exit code 4 both times;
# the whole prefix is compared before and after.
set -euo pipefail
name=setup_disk_full
source "$(dirname "$0")/../../scripts/lib/e2e_setup.sh"
source "$root/scripts/lib/e2e_faults.sh"
cd "$root"
skip_without_root

start_setup_session e2e-setupfull
trap 'end_faults; stop_e2e_prefix' EXIT
entry_key='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Jotterwick'
full="$drive_c/Full"
mount_small "$full" 4m
# Closed to others, as a program directory must be: Setup refuses one that
# everyone may write to, as the small disk's root is.
as_root chown "$(id -u):$(id -g)" "$full"
chmod 755 "$full"

printf 'small\r\n' >"$stage/small.txt"
head -c $((6 * 1024 * 1024)) /dev/zero | tr '\0' 'n' >"$stage/big.dat"
write_list "$stage/full.lst" programname=Jotterwick 'programdir=C:\Full\' shortcut=small.txt \
  'regparent=Software\' regkey=KwFull numfiles=2 'file1=small.txt|1' 'file2=big.dat|1'
expected_log=$(printf '%s\n' "shown: Jotterwick Setup" \
  'box Kitwright [OK]: Error copying file: C:\kit dist\big.dat' \
  'box Kitwright [OK]: Jotterwick was installed successfully.' "exit: 4")

echo "--- a new file that does not fit"
snapshot_files "$work/files"
snapshot_registry "$work/registry"
log=$(drive --dir 'C:\Full' -- "$stage_win\\Setup.exe" "\"$stage_win\\full.lst\"")
same_text "the copy error, the success message, code 4" "$expected_log" "$log"
same_text "everything else installed, no half-written big.dat" \
  "$(printf '%s\n' C:/Full/full.lst C:/Full/small.txt C:/windows/kitwrght.exe C:/windows/stkit432.dll \
    "C:/$start_menu_rel/Jotterwick.lnk" "reg $entry_key" | LC_ALL=C sort)" "$(changes "$work/files" "$work/registry")"

echo "--- a newer build that does not fit over the older one"
head -c $((1024 * 1024)) /dev/zero | tr '\0' 'o' >"$full/big.dat"
touch -d '2020-01-01 12:00' "$full/big.dat"
cp -a "$full/big.dat" "$work/big.before"
head -c $((3 * 1024 * 1024 + 512 * 1024)) /dev/zero | tr '\0' 'n' >"$stage/big.dat"
snapshot_files "$work/files"
snapshot_registry "$work/registry"
log=$(drive --dir 'C:\Full' -- "$stage_win\\Setup.exe" "\"$stage_win\\full.lst\"")
same_text "the copy error, the success message, code 4" "$expected_log" "$log"
check "the older big.dat is whole" cmp -s "$work/big.before" "$full/big.dat"
same_text "nothing changed but the shortcut and the entry made again" \
  "$(printf '%s\n' "C:/$start_menu_rel/Jotterwick.lnk" "reg $entry_key" | LC_ALL=C sort)" "$(changes "$work/files" "$work/registry")"
finish
