#!/usr/bin/env bash
# A soak run of the real note keeper under Wine: thousands of seeded random
# user actions (navigation, the go-to list, typing, New, Delete, Undelete,
# Save All, Find, the Options dialog, minimise and restore), each checked
# against a model of the notes, every save against the data file's bytes.
# ACTIONS (default 1500) and SEED (default random) choose the run; a failure
# prints the seed, the step and the last actions, to be replayed with both.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
name=soak

exe="$root/build/win/jotterwk.exe"
driver="$root/build/win/jw_soak_driver.exe"
require_built "$name" "$exe" "$driver"
actions=${ACTIONS:-1500}
seed=${SEED:-$(( (RANDOM << 15) | RANDOM ))}
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  # A prefix of the run's own, so that runs of several seeds can go side by side.
  start_test_session "e2e-soak-$seed"
  trap 'stop_test_session; rm -rf "$WINEPREFIX"' EXIT
fi
work="$root/build/e2e-soak-work-$seed"
rm -rf "$work"
mkdir -p "$work"
# The store's defaults: every run starts from the same preferences.
wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
status=0
wine "$driver" "$(winpath "$exe")" "$(winpath "$work")" "$actions" "$seed" </dev/null | tr -d '\r' || status=$?
wine reg delete 'HKCU\Software\Jotterwick' /f </dev/null >/dev/null 2>&1 || true
[ "$status" = 0 ] && { rm -rf "$work"; echo "$name: passed"; }
exit "$status"
