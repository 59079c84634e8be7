#!/usr/bin/env bash
# Screenshots of the element detail windows, whole screen, inside an X
# server of its own, with a window manager or without:
#   xvfb-run -a -s "-screen 0 1280x800x24" detail/tools/screenshots.sh OUTDIR [openbox]
# Needs build/detail/tools/detail_shot (scripts/build.sh) and ImageMagick's import.
set -euo pipefail
out=${1:?output folder}
wm=${2:-}
mkdir -p "$out"
out=$(cd "$out" && pwd) # absolute: the script moves to the project folder
cd "$(dirname "$0")/../.."
shot=build/detail/tools/detail_shot
if [ -n "$wm" ]; then
    "$wm" &
    wmpid=$!
    trap 'kill $wmpid 2>/dev/null || true' EXIT
    sleep 1
fi
take() { # name, then detail_shot's arguments
    local name=$1
    shift
    "$shot" "$@" --wait 2500 &
    local pid=$!
    sleep 1.5
    import -window root "$out/$name.png"
    wait $pid
}
take 2d-forces-deflection 2d --slider 35
take 2d-displacements-mises 2d --def --mises --slider 35
take 3d-frame-w 3d --z --slider 50
take 3d-frame-beam-mises 3d --elem 2 --def --mises --slider 70
