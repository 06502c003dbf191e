# Helpers of the end-to-end scripts that run the real Setup.exe against faults:
# a staged copy of build/dist inside a fresh prefix, the kw_drive tool that
# starts the installer and records every message it shows, and snapshots of
# the prefix's files, a directory outside it and the registry, so that a
# script can assert exactly what a run changed.
# Callers set `name` and use `check`; `failures` counts what failed.
source "$(dirname "${BASH_SOURCE[0]}")/e2e_session.sh"

failures=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

# Equal texts, or both shown when they differ.
same_text() {  # same_text DESCRIPTION EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then
    echo "ok: $1"
  else
    echo "FAILED: $1"
    diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") | sed 's/^/    /' || true
    failures=$((failures + 1))
  fi
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$name: $failures checks failed"
    exit 1
  fi
  echo "$name: all checks passed"
}

# A fresh prefix with build/dist staged in "C:\kit dist" and an empty
# directory outside the prefix, both watched by the snapshots.
start_setup_session() {
  local dist="$root/build/dist"
  kw_drive="$root/build/win/kw_drive.exe"
  for built in "$dist/Setup.exe" "$dist/setup.lst" "$kw_drive"; do
    [ -f "$built" ] || { echo "$name: $built missing: run scripts/build" >&2; exit 1; }
  done
  start_e2e_prefix "$1"
  drive_c="$WINEPREFIX/drive_c"
  stage="$drive_c/kit dist"
  stage_win='C:\kit dist'
  work="$root/build/$1-work"  # logs and snapshots: outside what is watched
  outside="$root/build/$1-outside"
  rm -rf "$work" "$outside"
  mkdir -p "$work" "$outside" "$stage"
  cp "$dist"/* "$stage/"
  # The shortcut goes to the Start Menu of all users.
  start_menu_rel='ProgramData/Microsoft/Windows/Start Menu/Programs'
}

# A setup list from lines given as arguments, written with CR LF.
write_list() {  # write_list PATH LINE...
  local path=$1
  shift
  printf '%s\r\n' "$@" >"$path"
}

# Runs kw_drive and prints its log. Arguments as kw_drive run takes them
# after LOG.
drive() {
  local log="$work/drive.log"
  rm -f "$log"
  timeout 120 wine "$kw_drive" run "$(winpath "$log")" "$@" </dev/null >/dev/null 2>&1 || true
  tr -d '\r' <"$log" 2>/dev/null
}

# Wine's own uninstaller running the entry PRODUCT's command, our uninstall's
# question answered Yes; prints the log as drive does.
remove_through_wine() {  # remove_through_wine PRODUCT
  drive --descendants --answer 'Are you sure you want to uninstall=Yes' \
    -- 'C:\windows\system32\uninstaller.exe' --remove "$1"
}

# What our uninstall shows when it completes: its question, then its report.
uninstall_asked_and_done() {  # uninstall_asked_and_done PRODUCT
  printf '%s\n' "box Kitwright [Yes No]: Are you sure you want to uninstall $1?" \
    'box Kitwright [OK]: The uninstall was completed successfully.'
}

# A run's messages without its exit line, whose code is another matter. A
# script whose messages come in another code page defines its own.
boxes() { grep -v '^exit: ' <<<"$1" || true; }

# Wine's own uninstaller removes the installed PRODUCT after the user changed
# a setting: our uninstall asks, reports it done, and the prefix is as it was
# before the install (files.clean, registry.clean in $work) but for the
# uninstaller and the toolkit, which stay for other programs.
check_removed_through_wine() {  # check_removed_through_wine PRODUCT
  local log
  wine reg add 'HKCU\Software\Jotterwick\Settings' /v SaveEvery /d 5 /f </dev/null >/dev/null 2>&1
  log=$(remove_through_wine "$1")
  same_text "Wine's uninstaller: asked, then done" "$(uninstall_asked_and_done "$1")" "$(boxes "$log")"
  same_text "the prefix as before the install but for the uninstaller and the toolkit" \
    "$(printf '%s\n' C:/windows/kitwrght.exe C:/windows/stkit432.dll C:/windows/system32/stkit432.dll)" \
    "$(changes "$work/files.clean" "$work/registry.clean")"
}

# Every file and directory of the prefix's C: drive and of the outside
# directory: type, size and modification time; no time for directories,
# which change whenever a child does.
snapshot_files() {  # snapshot_files FILE
  {
    (cd "$drive_c" && find . -mindepth 1 \( -type d -printf 'd C:/%P\n' \) -o \( -printf '%y C:/%P %s %T@\n' \))
    (cd "$outside" && find . -mindepth 1 -printf '%y outside/%P %s %T@\n')
  } | LC_ALL=C sort >"$1"
}

# Every registry key and value under HKCU and HKLM\Software but Wine's own
# scratch keys and the look Wine's theme manager writes back the first time
# a themed window shows in a prefix, at a moment of its own: the colours,
# the desktop's metrics and the theme state, none of them the installer's
# (about two seconds: take it once per run, not per step).
# An export that fails now and then under load is tried again: read from an
# older export, a hive would seem to have changed as a whole.
snapshot_registry() {  # snapshot_registry FILE
  local hive attempt
  for hive in HKCU 'HKLM\Software'; do
    for attempt in 1 2 3 4 5; do
      rm -f "$work/hive.reg"
      wine reg export "$hive" "$(winpath "$work/hive.reg")" /y </dev/null >/dev/null 2>&1 && [ -s "$work/hive.reg" ] && break
      echo "$name: the export of $hive failed (try $attempt)" >&2
      sleep 1
    done
    iconv -f utf-16 -t utf-8 "$work/hive.reg" | tr -d '\r' | awk '
      /^\[/ { key = substr($0, 2, length($0) - 2); skip = key ~ /^HKEY_CURRENT_USER\\(Software\\Wine|Control Panel\\(Colors|Desktop)|Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager)/
              if (!skip) print "r " key; next }
      !skip && $0 != "" { print "r " key " | " $0 }'
  done | LC_ALL=C sort >"$1"
}

# The paths (files: "C:/...", "outside/..."; registry: the key) whose entry
# differs between two snapshots, sorted and unique.
changed_paths() {  # changed_paths BEFORE AFTER
  LC_ALL=C comm -3 "$1" "$2" | sed 's/^\t//' | awk '
    $1 == "r" { line = substr($0, 3); sub(/ \| .*/, "", line); print "reg " line; next }
    { line = substr($0, 3); if ($1 != "d") sub(/ [0-9]+ [0-9.]+$/, "", line); print line }' | LC_ALL=C sort -u
}

# What a run changed: the files against FILES_BEFORE, the registry against
# REG_BEFORE (a registry snapshot may serve several runs that leave it as it was).
changes() {  # changes FILES_BEFORE REG_BEFORE
  snapshot_files "$work/files.after"
  snapshot_registry "$work/registry.after"
  { changed_paths "$1" "$work/files.after"; changed_paths "$2" "$work/registry.after"; } | LC_ALL=C sort -u
}

# Makes the prefix as if nothing had been installed: the install directory,
# the copies in the Windows and system directories, the shortcut, the entry.
forget_install() {  # forget_install PROGRAM_DIR(unix) PROGRAM_NAME
  rm -rf "$1" "$drive_c/windows/kitwrght.exe" "$drive_c/windows/stkit432.dll" "$drive_c/windows/system32/stkit432.dll" \
    "$drive_c/$start_menu_rel/$2.lnk"
  wine reg delete "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$2" /f </dev/null >/dev/null 2>&1 || true
}

reg_value() {  # reg_value KEY NAME: the value's data, or nothing
  wine reg query "$1" /v "$2" </dev/null 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_SZ *//p"
}
