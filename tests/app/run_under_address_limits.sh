#!/usr/bin/env bash
# Starts the program (the probe: main's start, then File > New > Beams 2D
# and its window painted) under address-space limits (ulimit -v) from 90 to
# 260 MB, offscreen and on an X server (Xvfb) with and without a window
# manager (openbox). At each it must either finish the new document (exit
# 0) or say that it cannot start (exit 1, the reason on its error output,
# and in a box where one can show, which the probe closes), within a
# minute: never wait for ever.
#   run_under_address_limits.sh PROBE [skip REASON]
# Exits 77 (skipped) with the reason given after "skip".
set -u
probe=$1
mode=${2:-}
if [ "$mode" = skip ]; then
  echo "skipped: ${3:-}"
  exit 77
fi
faults=0
# run PLATFORM LIMIT_MB: one start, judged.
run() {
  local platform=$1 limit=$2 status out
  out=$(mktemp)
  (ulimit -v $((limit * 1024)) && QT_QPA_PLATFORM=$platform exec timeout -s KILL 60 "$probe") >"$out" 2>&1
  status=$?
  if [ $status -eq 0 ]; then
    echo "$platform ${wm:-} $limit MB: the new document shown"
  elif [ $status -eq 1 ] && grep -q "cannot start" "$out"; then
    echo "$platform ${wm:-} $limit MB: $(grep "cannot start" "$out")"
  else
    echo "$platform ${wm:-} $limit MB: FAULT, exit $status (137: killed after a minute)"
    sed 's/^/    /' "$out" | head -20
    faults=$((faults + 1))
  fi
  rm -f "$out"
}
limits=$(seq 90 10 260)
if [ "$mode" = inside-x ]; then
  # On the X server xvfb-run started; the window manager given after the mode.
  wm=${3:-}
  if [ -n "$wm" ]; then
    openbox >/dev/null 2>&1 &
    wmpid=$!
    sleep 1
  fi
  for limit in $limits; do run xcb "$limit"; done
  [ -n "$wm" ] && kill $wmpid
  exit $((faults > 0))
fi

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache XDG_DATA_HOME=$home/data
for limit in $limits; do run offscreen "$limit"; done
if command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$probe" inside-x || faults=$((faults + 1))
  if command -v openbox >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$probe" inside-x openbox || faults=$((faults + 1))
  else
    echo "openbox is not installed: on X without a window manager only"
  fi
else
  echo "Xvfb is not installed: offscreen only"
fi
[ $faults -eq 0 ]
