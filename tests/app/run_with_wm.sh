#!/usr/bin/env bash
# Runs application tests on a real X server under a window manager (openbox),
# where windows get frames and the window manager places them:
#   run_with_wm.sh APP_TESTS GTEST_FILTER
# Exits 77 (skipped) when Xvfb or openbox is not installed.
set -uo pipefail
tests=$1
filter=$2
if ! command -v xvfb-run >/dev/null || ! command -v openbox >/dev/null; then
  echo "Xvfb or openbox is not installed: skipped"
  exit 77
fi
export XDG_CONFIG_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  QT_QPA_PLATFORM=xcb "$0" --gtest_filter="$1"
  rc=$?
  kill $wm
  exit $rc' "$tests" "$filter"
