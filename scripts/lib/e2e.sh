# Helpers of the end-to-end scripts that drive the note keeper with keys.
# Callers set `name` (their own, for messages) and count failures through `fail`.

failures=0
fail() { echo "$name: $*"; failures=$((failures + 1)); }

# Starts a test session named $1 unless the caller runs inside one, and makes
# `work`, an empty work directory of that name under build/.
begin_e2e() {
  if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then start_test_session "$1"; fi
  work="$root/build/$1-work"
  rm -rf "$work"
  mkdir -p "$work"
}

# Waits for a visible window whose whole title is $1 and prints its id.
window_named() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}

# Without a window manager a window gets the focus only when asked.
keys_to() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  xdotool key "$@"
}

type_to() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  xdotool type --delay 20 "$@"
}

wait_for_exit() {
  local pid=$1
  for _ in $(seq 200); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; return 0; }
    sleep 0.05
  done
  kill "$pid" 2>/dev/null || true
  fail "jotterwk.exe did not end"
  return 1
}

# Waits until the file holds text matching the extended regular expression $2.
file_matches() {
  for _ in $(seq 100); do
    tr -d '\r' <"$1" 2>/dev/null | grep -Eq "$2" && return 0
    sleep 0.05
  done
  return 1
}

# Starts the note keeper on the data file $1 with no stored settings; sets
# `pid` and `main` (the main window's id).
start_note_keeper() {
  wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
  wine "$root/build/win/jotterwk.exe" "$(winpath "$1")" </dev/null >/dev/null 2>&1 &
  pid=$!
  main=$(window_named Jotterwick) || { fail "the main window did not show"; return 1; }
  # Wine may make a just-shown window's X window anew (a style change does):
  # the window to drive is the one that takes the focus.
  for _ in 1 2 3 4 5; do
    timeout 5 xdotool windowfocus --sync "$main" 2>/dev/null && return 0
    sleep 0.2
    main=$(window_named Jotterwick) || break
  done
  fail "the main window did not take the focus"
  return 1
}

stop_note_keeper() {
  kill "$pid" 2>/dev/null || true
  wait_for_exit "$pid"
}

# Waits until the data file $notes is byte for byte the file $1; fails with $2.
file_becomes() {
  for _ in $(seq 100); do
    cmp -s "$notes" "$1" && return 0
    sleep 0.05
  done
  fail "$2: $(od -c "$notes" | head -n 5 | tr -s ' \n' ' ')"
}

# Ctrl+S writes $notes even when nothing changed: the new file put in place
# of the old one shows it.
save_and_wait() {
  local old
  old=$(stat -c %i "$notes")
  keys_to "$main" ctrl+s
  for _ in $(seq 100); do
    [ "$(stat -c %i "$notes")" != "$old" ] && return 0
    sleep 0.05
  done
  fail "Ctrl+S did not write the file"
}
