#!/usr/bin/env bash
# The note keeper stays reachable under Wine, with real keys and clicks:
# - Alt+S, and << or >> reaching the first or last note, leave the focus in
#   the editor, so the next typed keys go into the note;
# - closing the font and colour dialog gives the activation back to the
#   Options dialog;
# - a shell that lost the tray icon and announces itself anew gets it back,
#   and a click on it brings the hidden window back; a fatal end leaves no icon;
# - with "Show only in taskbar" the window has no owner, and a click on its
#   taskbar button restores it after a minimise;
# - started minimised (as a shortcut may ask), the window reopened by an
#   Options change comes back normal, not minimised again.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
name=window_presence
source "$root/scripts/lib/e2e.sh"

exe="$root/build/win/jotterwk.exe"
probe_exe="$root/build/win/jw_desk_probe.exe"
require_built "$name" "$exe" "$probe_exe"
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then start_test_session e2e-presence; fi

work="$root/build/e2e-presence-work"
chmod -R u+w "$work" 2>/dev/null || true
rm -rf "$work"
mkdir -p "$work"
notes="$work/notes.txt"
settings='HKCU\Software\Jotterwick\Settings'
readonly editor_id=117

probe() { wine "$probe_exe" "$@" </dev/null 2>/dev/null | tr -d '\r'; }
focus_in_editor() { [ "$(probe focus Jotterwick)" = "$editor_id" ]; }
gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.05
  done
  return 1
}
# The test prefix's Wine desktop (1024x768, at the screen's top left) has its
# taskbar along the bottom edge, the tray at its right end.
readonly desk_w=1024 desk_h=768
click_at() {
  xdotool mousemove --sync "$1" "$2" 2>/dev/null || xdotool mousemove "$1" "$2"
  xdotool click 1
}

# --- The focus ----------------------------------------------------------------
printf 'one\r\n###\r\ntwo\r\n###\r\nthree\r\n' >"$notes"
start_note_keeper "$notes" || exit 1
type_to "$main" "first "
keys_to "$main" alt+s
file_matches "$notes" '^first one$' || fail "Alt+S did not save: $(tr '\r\n' '  ' <"$notes")"
focus_in_editor || fail "Alt+S left the focus on $(probe focus Jotterwick), not in the editor"
type_to "$main" "then "
keys_to "$main" ctrl+s
# The save leaves the caret where the typing stopped.
file_matches "$notes" '^first then one$' || fail "keys after Alt+S did not reach the note: $(tr '\r\n' '  ' <"$notes")"

# Shift+Tab from the editor reaches >>; at the last note it is disabled.
keys_to "$main" shift+Tab space
focus_in_editor || fail ">> at the last note left the focus on $(probe focus Jotterwick)"
type_to "$main" "last "
keys_to "$main" ctrl+s
file_matches "$notes" '^last three$' || fail "keys after >> did not reach the note: $(tr '\r\n' '  ' <"$notes")"
# Back past the disabled > and >>: < and then <<.
keys_to "$main" shift+Tab shift+Tab space
focus_in_editor || fail "<< at the first note left the focus on $(probe focus Jotterwick)"
type_to "$main" "top "
keys_to "$main" ctrl+s
file_matches "$notes" '^top first then one$' || fail "keys after << did not reach the note: $(tr '\r\n' '  ' <"$notes")"

# --- The font and colour dialog -----------------------------------------------
keys_to "$main" ctrl+o
options=$(window_named "Jotterwick Options") || fail "Ctrl+O did not open the Options dialog"
if [ -n "${options:-}" ]; then
  keys_to "$options" alt+f
  font=$(window_named "Choose font and color") || fail "Alt+F did not open the font and colour dialog"
  [ -n "${font:-}" ] && keys_to "$font" Escape
  gone "Choose font and color" || fail "Escape did not close the font and colour dialog"
  [ "$(probe foreground)" = "Jotterwick Options" ] ||
    fail "closing the font dialog activated \"$(probe foreground)\", not the Options dialog"
  keys_to "$options" Escape
  gone "Jotterwick Options" || fail "Escape did not close the Options dialog"
fi

# --- The tray icon ------------------------------------------------------------
probe tray Jotterwick || fail "no tray icon at start"
probe lose-tray Jotterwick || fail "the icon could not be taken away"
probe tray Jotterwick && fail "the lost icon is still there"
probe taskbar-created
for _ in $(seq 40); do probe tray Jotterwick && break; sleep 0.05; done
probe tray Jotterwick || fail "the icon did not come back when the shell announced itself"
import -window root "$work/tray-back.png" 2>/dev/null || true
keys_to "$main" Escape
gone Jotterwick || fail "Escape did not hide the window"
click_at $((desk_w - 12)) $((desk_h - 10))
window_named Jotterwick >/dev/null || fail "a click on the icon did not bring the window back"

# A fatal end (a save to a read-only file) takes its icon along.
handle=$(probe handle Jotterwick)
chmod 444 "$notes"
keys_to "$main" ctrl+n
type_to "$main" "rescued"
keys_to "$main" ctrl+s
stop=$(window_named "Fatal Error!") || fail "no stop message after the failed save"
probe tray "$handle" && fail "the tray icon stays while the stop message shows"
[ -n "${stop:-}" ] && keys_to "$stop" Return
wait_for_exit "$pid" || true
probe tray "$handle" && fail "a ghost tray icon stays after the fatal end"
chmod u+w "$notes"

# --- The taskbar button -------------------------------------------------------
# With the tray icon too, Wine's taskbar shows the window's button right of
# Start; with no icon at all it hides, and the minimised window lies at the
# desktop's bottom left: either way a click there brings the window back.
printf 'taskbar\r\n' >"$notes"
for tray in True False; do
  wine reg add "$settings" /v ShowInSystray /d "$tray" /f </dev/null >/dev/null 2>&1
  wine reg add "$settings" /v ShowInTaskbar /d True /f </dev/null >/dev/null 2>&1
  wine "$exe" "$(winpath "$notes")" </dev/null >/dev/null 2>&1 &
  pid=$!
  main=$(window_named Jotterwick) || { fail "the main window did not show (tray $tray)"; continue; }
  [ "$(probe owner Jotterwick)" = unowned ] || fail "with a taskbar button wanted the window is owned (tray $tray)"
  keys_to "$main" Escape
  for _ in $(seq 40); do probe iconic Jotterwick && break; sleep 0.05; done
  probe iconic Jotterwick || fail "Escape did not minimise the window (tray $tray)"
  import -window root "$work/minimised-tray-$tray.png" 2>/dev/null || true
  click_at 110 $((desk_h - 10))
  for _ in $(seq 40); do probe iconic Jotterwick || break; sleep 0.05; done
  probe iconic Jotterwick && fail "a click on the taskbar button did not restore the window (tray $tray)"
  kill "$pid" 2>/dev/null || true
  wait_for_exit "$pid" || true
done

# --- A reopened window and the start-up show command ---------------------------
wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
wine start /min "$(winpath "$exe")" "$(winpath "$notes")" </dev/null >/dev/null 2>&1
# Minimised with only the tray icon: hidden. A click on the icon opens it.
for _ in $(seq 100); do probe tray Jotterwick && break; sleep 0.05; done
probe tray Jotterwick || fail "no tray icon for the window started minimised"
click_at $((desk_w - 12)) $((desk_h - 10))
main=$(window_named Jotterwick) || { fail "a click on the icon did not open the window started minimised"; }
if [ -n "${main:-}" ]; then
  process=$(probe pid Jotterwick)
  keys_to "$main" ctrl+o
  options=$(window_named "Jotterwick Options") || fail "Ctrl+O did not open the Options dialog"
  # From "Start minimized" (ticked twice: unchanged) Tab reaches the tray and taskbar choices.
  [ -n "${options:-}" ] && keys_to "$options" alt+m alt+m Tab Tab Tab Down Return
  gone "Jotterwick Options" || fail "the Options dialog did not close"
  main=$(window_named Jotterwick) || fail "the reopened window did not show"
  sleep 0.3
  probe iconic Jotterwick && fail "the reopened window took the start-up show command again: minimised"
  import -window root "$work/reopened.png" 2>/dev/null || true
  [ -n "${process:-}" ] && wine taskkill /f /pid "$process" </dev/null >/dev/null 2>&1
fi

wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
[ "$failures" = 0 ] && echo "$name: passed"
exit $((failures > 0))
