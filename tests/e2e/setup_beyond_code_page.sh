#!/usr/bin/env bash
# The installer under the Western ANSI code page (1252) into a directory whose
# name that code page cannot hold: "C:\Notizen ✓ 中文\", pasted into the
# setup window from the X clipboard as a user would paste it. Every file lands
# there byte for byte, the uninstall entry and its record name the directory
# exactly, and Wine's own uninstaller runs the entry's command, which finds
# its list there and leaves the prefix as it was but for the two files that
# always stay.
set -euo pipefail
name=setup_beyond_code_page
source "$(dirname "$0")/../../scripts/lib/e2e_setup.sh"
cd "$root"

start_setup_session e2e-beyond-code-page

same_text "Wine runs in the Western ANSI code page" 1252 "$(wine "$kw_drive" acp </dev/null 2>/dev/null | tr -d '\r')"

dir_name='Notizen ✓ 中文'
dir_win="C:\\$dir_name\\"
program_dir="$drive_c/$dir_name"
installed=(jotterwk.exe jotterwk.htm README.TXT setup.lst)
entry='r HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Jotterwick'
# A value's line in the registry snapshot, the text as reg export writes it ("\" doubled).
value_line() { printf '%s | "%s"="%s"' "$entry" "$1" "$(sed 's/\\/\\\\/g; s/"/\\"/g' <<<"$2")"; }

# The first window with exactly this name, waited for.
wait_window() {
  local title=$1 id
  for _ in $(seq 300); do
    id=$(xdotool search --name "^${title}\$" 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}

forget_install "$program_dir" Jotterwick
snapshot_files "$work/files.clean"
snapshot_registry "$work/registry.clean"

echo "--- install into $dir_win, the path pasted"
log="$work/install.log"
rm -f "$log"
# kw_drive starts the installer, writes down every message (in UTF-8) and
# answers it; the keys come from here.
timeout 120 wine "$kw_drive" run "$(winpath "$log")" --utf8 --timeout 90 -- "$stage_win\\Setup.exe" \
  </dev/null >/dev/null 2>&1 &
driver=$!
setup_window=$(wait_window "Jotterwick Setup") || { echo "FAILED: the setup window did not appear"; exit 1; }
printf '%s' "$dir_win" | xclip -quiet -selection clipboard >/dev/null 2>&1 &
clipboard=$!
sleep 0.5
timeout 10 xdotool windowfocus --sync "$setup_window" >/dev/null 2>&1 || true
xdotool key --clearmodifiers End shift+Home BackSpace ctrl+v
sleep 0.5
import -window root "$work/pasted.png" 2>/dev/null || true
xdotool key Return
wait "$driver" || true
kill "$clipboard" 2>/dev/null || true
same_text "installed, with its one message" \
  "$(printf '%s\n' 'shown: Jotterwick Setup' 'box Kitwright [OK]: Jotterwick was installed successfully.' 'exit: 0')" \
  "$(tr -d '\r' <"$log" 2>/dev/null)"
for file in "${installed[@]}"; do
  check "$file in $dir_win byte for byte" cmp -s "$stage/$file" "$program_dir/$file"
done
check "no look-alike directory beside it" bash -c "[ \$(ls '$drive_c' | grep -c '^Notizen') = 1 ]"
snapshot_registry "$work/registry.installed"
for row in "UninstallString|\"C:\\windows\\kitwrght.exe\" /u ${dir_win}setup.lst" "InstallLocation|$dir_win" \
  "KitwrightSettingsFile|${dir_win}setup.lst" "DisplayIcon|${dir_win}jotterwk.exe,0" "DisplayName|Jotterwick"; do
  IFS='|' read -r value text <<<"$row"
  check "the entry's $value names $text" grep -qxF "$(value_line "$value" "$text")" "$work/registry.installed"
done
check "the shortcut" [ -f "$drive_c/$start_menu_rel/Jotterwick.lnk" ]
check "wine uninstaller --list shows the entry" \
  grep -qxF 'Jotterwick|||Jotterwick' <<<"$(wine uninstaller --list 2>/dev/null | tr -d '\r')"

echo "--- uninstall through Wine's uninstaller"
check_removed_through_wine Jotterwick

finish
