#!/usr/bin/env bash
# The note keeper's count label at 120 and 144 DPI: the same Win32 test, in a
# prefix whose screen claims that many pixels to the inch; the label must hold
# "32767 of 32767" in its font at each.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/e2e_session.sh"
cd "$root"

tests="$root/build/win/jotterwk_win32_tests.exe"
[ -f "$tests" ] || { echo "no $tests: run scripts/build" >&2; exit 1; }

start_e2e_prefix e2e-jw-dpi
status=0
for dpi in 120 144; do
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1
  # The DPI is read when the server starts.
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w
  wineserver -p </dev/null >/dev/null 2>&1
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
  JW_EXPECT_DPI=$dpi wine "$tests" --gtest_brief=1 \
    --gtest_filter='MainWindowTest.TheCountLabelHoldsTheLongestCount' </dev/null ||
    { echo "main_window_at_other_dpis: failed at $dpi DPI"; status=1; }
done
[ "$status" = 0 ] && echo "main_window_at_other_dpis: passed"
exit $status
