# Shared by the scripts: the project root, sudo when not root, and the
# throwaway Wine prefix + Xvfb display that every test and benchmark uses.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

as_root() {
  if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# Starts a private Xvfb and exports DISPLAY. Stopped by stop_test_session.
start_xvfb() {
  local fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$fdfile" ] && break
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
}

# Wine names Unix files in the Unix locale's character set: under the C
# locale of a bare machine (or a CI runner) a file named beyond ASCII cannot
# be made at all. A caller's UTF-8 locale (ja_JP.UTF-8...) is kept.
use_utf8_file_names() {
  if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
    unset LC_ALL LC_CTYPE
    export LANG=C.UTF-8
  fi
}

# A fresh test prefix under build/, copied from a prepared template (a new
# prefix takes several seconds, a copy one). Wine's virtual desktop gives
# frames and a taskbar with a tray, and fast hides without a window manager.
prepare_wine_prefix() {
  local name=${1:-wine-test}
  use_utf8_file_names
  local template="$root/build/wine-template"
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
  export WINEARCH=win64
  if [ ! -f "$template/.ready" ]; then
    rm -rf "$template"
    mkdir -p "$template"
    WINEPREFIX="$template" wineboot -i </dev/null >/dev/null 2>&1
    WINEPREFIX="$template" wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >/dev/null 2>&1
    WINEPREFIX="$template" wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f </dev/null >/dev/null 2>&1
    WINEPREFIX="$template" wineserver -w
    touch "$template/.ready"
  fi
  export WINEPREFIX="$root/build/$name"
  rm -rf "$WINEPREFIX"
  cp -a "$template" "$WINEPREFIX"
  rm -f "$WINEPREFIX/.ready"
  # Start the server and Wine's services once, outside the tests.
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

start_test_session() {
  start_xvfb
  prepare_wine_prefix "$@"
  trap end_test_session EXIT
}

# At a script's end: a passed script's prefix goes (each is about 700 MB and
# a full run makes dozens); a failed one's stays for a look inside.
end_test_session() {
  local status=$?
  stop_test_session
  if [ "$status" = 0 ] && [ -z "${JW_KEEP_PREFIX:-}" ] && [ -n "${WINEPREFIX:-}" ] \
    && [ "$WINEPREFIX" != "$root/build/wine-template" ]; then
    rm -rf "$WINEPREFIX"
  fi
}

stop_test_session() {
  if [ -n "${WINEPREFIX:-}" ]; then wineserver -k >/dev/null 2>&1 || true; fi
  if [ -n "${xvfb_pid:-}" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
}

# Windows path of a Unix path inside the prefix's Z: drive.
winpath() { printf 'Z:%s' "$(realpath -m "$1" | tr '/' '\\')"; }

# Ends a test script that lacks a built program or tool: require_built NAME FILE...
require_built() {
  local who=$1 built
  shift
  for built in "$@"; do [ -f "$built" ] || { echo "$who: $built not built"; exit 1; }; done
}

# The Windows programs still running in this prefix, Wine's own services
# aside: "PID COMMAND LINE", a line each.
programs_left() {
  local pid command
  for pid in $(pgrep -u "$(id -u)" -f '\.exe' || true); do
    tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    command=$(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | sed 's/ *$//') || continue
    [ -n "$command" ] || continue  # ended, not yet reaped
    case "${command,,}" in 'c:\windows\system32\'* | 'c:\windows\syswow64\'*) continue ;; esac
    echo "$pid $command"
  done
}

# Restarts the prefix's server, which ends every program in it.
restart_wine_server() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}
