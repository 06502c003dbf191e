# Helpers of the fault-injection scripts: small or read-only file systems made
# with mounts (root ignores permission bits, so read-only takes a read-only
# mount), and a clean-up at exit that ends the program, stops a session the
# script started and undoes every mount, also when the script fails.
# Callers set `name`, source e2e.sh first and call begin_faults.

fault_mounts=()
fault_own_session=

# Exits with a note (and success) when mounts cannot be made.
skip_without_root() {
  if [ "$(id -u)" != 0 ] && ! sudo -n true 2>/dev/null; then
    echo "$name: skipped: needs root (or sudo) for its mounts"
    exit 0
  fi
}

end_faults() {
  if [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null; then
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  if [ -n "$fault_own_session" ]; then stop_test_session; fi
  local i
  for ((i = ${#fault_mounts[@]} - 1; i >= 0; i--)); do
    unmount_fault "${fault_mounts[i]}"
  done
  fault_mounts=()
}

# Unmounts, waiting for Wine to let go of the files on it.
unmount_fault() {
  for _ in $(seq 50); do
    as_root umount "$1" 2>/dev/null && return 0
    findmnt -rn --mountpoint "$1" >/dev/null || return 0
    sleep 0.1
  done
  as_root umount -l "$1" 2>/dev/null || echo "$name: could not unmount $1"
}

# Mounts under $1 that a run killed before its clean-up left behind.
unmount_stale() {
  local stale
  while read -r stale; do as_root umount -l "$stale"; done < <(findmnt -rn -o TARGET | grep "^$1/" | sort -r)
}

# Starts a session of its own (named $1) when none runs, arms the clean-up,
# and sets `work` to a fresh work directory, freed of mounts an earlier
# killed run left.
begin_faults() {
  skip_without_root
  if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
    start_test_session "$1"
    fault_own_session=1
  fi
  trap end_faults EXIT
  work="$root/build/$1-work"
  unmount_stale "$work"
  rm -rf "$work"
}

# A tmpfs of the given size (mount's units: 2m, 64k...) on the directory.
mount_small() {
  mkdir -p "$1"
  as_root mount -t tmpfs -o "size=$2,mode=1777" none "$1"
  fault_mounts+=("$1")
}

make_read_only() { as_root mount -o remount,ro "$1"; }

# The one file (or directory) read-only in place, its directory still writable.
bind_read_only() {
  as_root mount --bind "$1" "$1"
  fault_mounts+=("$1")
  as_root mount -o remount,bind,ro "$1"
}

# Fills the file system of directory $1 until it takes no more bytes, then
# gives back $2 bytes (a multiple of the page size).
fill_up() {
  local filler="$1/filler"
  dd if=/dev/zero of="$filler" bs=4096 status=none 2>/dev/null || true
  truncate -s "-$2" "$filler"
}

# Every file under $1 with a digest of its bytes: what is on disk.
listing() { (cd "$1" && find . -type f -exec sha1sum {} + | sort -k2); }

# Starts the copy $1 of the note keeper on the data file $2 (none: its default
# one), with no stored settings; sets `pid` and `main` (the main window's id).
start_copy() {
  wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
  wine "$1" ${2:+"$(winpath "$2")"} </dev/null >/dev/null 2>&1 &
  pid=$!
  main=$(window_named Jotterwick) || { fail "the main window did not show"; return 1; }
}

# Types $1 into a new note and presses Save All.
type_new_note_and_save() {
  keys_to "$main" ctrl+n
  type_to "$main" "$1"
  keys_to "$main" alt+s
}

fatal_message=$'Oops! A fatal error occured.\nPlease read the README.TXT file for more information.\n\nProgram Execution aborted.'

# Checks that the stop message shows, with its text, and answers it with OK.
expect_stop_message() {
  local stop text
  stop=$(window_named "Fatal Error!") || { fail "no stop message"; return 0; }
  text=$(wine "$root/build/win/jw_window_text.exe" "Fatal Error!" </dev/null 2>/dev/null | tr -d '\r')
  grep -qxF OK <<<"$text" || fail "the stop message has no OK button: $text"
  [[ "$text" == *"$fatal_message"* ]] || fail "the stop message reads: $text"
  keys_to "$stop" Return
}

# Waits up to $2 (default 10) seconds for the program to end; sets `status`
# to its exit code. While waiting, a "Fatal Error!" window sets `saw_stop`.
wait_end_watching() {
  saw_stop=
  status=
  for _ in $(seq $((${2:-10} * 10))); do
    kill -0 "$pid" 2>/dev/null || break
    if [ -z "$saw_stop" ] && xdotool search --onlyvisible --name '^Fatal Error!$' >/dev/null 2>&1; then saw_stop=1; fi
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "the program did not end"
    kill -9 "$pid" 2>/dev/null || true
  fi
  status=0
  wait "$pid" 2>/dev/null || status=$?
}

# Checks the crash log $1 holds exactly one record naming module $2; prints it.
one_record_naming() {
  local record rule
  [ -f "$1" ] || { fail "no crash log $1"; return 1; }
  record=$(tr -d '\r' <"$1")
  rule=$(printf '%050d' 0 | tr 0 -)
  [ "$(grep -c "^$rule\$" <<<"$record")" = 2 ] || fail "the log does not hold one framed record: $record"
  grep -qx "Core dumped at module $2" <<<"$record" || fail "the record does not name $2: $record"
  grep -Eq '^Error -?[0-9]+, .+' <<<"$record" || fail "the record gives no error number and text: $record"
  echo "$name: recorded: $(grep '^Error ' <<<"$record")"
}
