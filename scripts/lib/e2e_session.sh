# A fresh Wine prefix of its own for an end-to-end script. Inside scripts/test
# the session's display is used; a script run alone starts its own Xvfb.
# Everything is stopped when the script exits.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

start_e2e_prefix() {
  e2e_own_xvfb=
  trap stop_e2e_prefix EXIT
  if [ -z "${DISPLAY:-}" ]; then
    start_xvfb
    e2e_own_xvfb=1
  fi
  prepare_wine_prefix "$1"
}

stop_e2e_prefix() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "${e2e_own_xvfb:-}" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
