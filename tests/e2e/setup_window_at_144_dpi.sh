#!/usr/bin/env bash
# The setup window and its dialogs at 144 DPI: the same Win32 tests, in a
# fresh prefix whose screen claims 144 pixels to the inch, so the twips
# places, the frame's border and the labels' text are checked scaled.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/e2e_session.sh"
cd "$root"

tests="$root/build/win/setup_win32_tests.exe"
[ -f "$tests" ] || { echo "no $tests: run scripts/build" >&2; exit 1; }

start_e2e_prefix e2e-dpi144
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f </dev/null >/dev/null 2>&1
# The DPI is read when the server starts.
wineserver -k >/dev/null 2>&1 || true
wineserver -w
wineserver -p </dev/null >/dev/null 2>&1
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
JW_EXPECT_DPI=144 wine "$tests" --gtest_brief=1 --gtest_filter='SetupWindow*:SetupDialogs*:SetupWindow/*' </dev/null
