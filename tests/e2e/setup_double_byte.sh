#!/usr/bin/env bash
# The installer under a Japanese locale (ANSI code page 932), where the
# second byte of a character can equal "\" or an upper-case letter: 表 is
# 95 5C, ア is 83 41. The shipped folder, with its setup list written in
# cp932, installs into C:\表\ and C:\アプリ\ (the first time under a
# product name that holds 表 itself): every file lands in that directory,
# not beside it, the entry names it, and Wine's own uninstaller runs the
# entry's command, which finds its list and leaves the prefix as it was but
# for the two files that always stay.
set -euo pipefail
name=setup_double_byte
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
source "$(dirname "$0")/../../scripts/lib/e2e_setup.sh"
cd "$root"

start_setup_session e2e-double-byte

same_text "Wine runs in the Japanese ANSI code page" 932 "$(wine "$kw_drive" acp </dev/null 2>/dev/null | tr -d '\r')"

# A run's messages, as UTF-8, without its exit line.
boxes() { iconv -f CP932 -t UTF-8 <<<"$1" | grep -v '^exit: ' || true; }

shipped_list=$(tr -d '\r' <"$root/build/dist/setup.lst")
installed=(jotterwk.exe jotterwk.htm README.TXT setup.lst)

# directory | product name
rows=('表|表メモ' 'アプリ|Jotterwick')
for row in "${rows[@]}"; do
  IFS='|' read -r dir product <<<"$row"
  dir_win="C:\\$dir\\"
  program_dir="$drive_c/$dir"
  echo "--- $product into $dir_win"
  forget_install "$program_dir" "$product"
  sed -e "s|^programname=.*|programname=$product|" -e "s|^programdir=.*|programdir=C:\\\\$dir\\\\|" <<<"$shipped_list" |
    sed 's/$/\r/' | iconv -f UTF-8 -t CP932 >"$stage/setup.lst"
  snapshot_files "$work/files.clean"
  snapshot_registry "$work/registry.clean"

  log=$(drive --dir "$dir_win" -- "$stage_win\\Setup.exe")
  same_text "installed" "$(printf '%s\n' 'shown: Jotterwick Setup' "box Kitwright [OK]: $product was installed successfully.")" \
    "$(boxes "$log")"
  for file in "${installed[@]}"; do
    check "$file in $dir_win" cmp -s "$stage/$file" "$program_dir/$file"
  done
  check "nothing beside the directory" bash -c "! ls '$drive_c' | grep -q '^$dir.'"
  snapshot_registry "$work/registry.installed"
  entry="r HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product"
  check "the entry is named $product" grep -qxF "$entry" "$work/registry.installed"
  check "its command names the list in $dir_win" grep -qxF \
    "$entry | \"UninstallString\"=\"\\\"C:\\\\windows\\\\kitwrght.exe\\\" /u C:\\\\$dir\\\\setup.lst\"" \
    "$work/registry.installed"
  check "its place is $dir_win" grep -qxF "$entry | \"InstallLocation\"=\"C:\\\\$dir\\\\\"" "$work/registry.installed"
  check "the shortcut is named $product" [ -f "$drive_c/$start_menu_rel/$product.lnk" ]

  check_removed_through_wine "$product"
done

finish
