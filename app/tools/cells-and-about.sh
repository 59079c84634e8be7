#!/usr/bin/env bash
# A value too wide for its cell, and the about window over a document window
# after a click on that window, as a person would do it: File > New > Bars 2D,
# 99999999999999999999 typed as node 1's x (wide-value.png), Data entry >
# About (about-shown.png), a click on the document window
# (about-after-click.png). Runs inside an X server of its own, with a window
# manager when WM=openbox:
#   WM=openbox xvfb-run -a -s "-screen 0 1280x800x24" app/tools/cells-and-about.sh OUTDIR [PROGRAM ARGS...]
# PROGRAM defaults to build/app/quendarill. Needs xdotool, xwininfo and
# ImageMagick's import. The preferences go to a throw-away folder.
set -euo pipefail
source "$(dirname "$0")/start-program.sh"
start_program build/app/quendarill "$@"

click() { xdotool mousemove "$1" "$2" mousedown 1 sleep 0.2 mouseup 1; sleep 1; }

menu=$(timeout 900 xdotool search --sync --onlyvisible --name '^Quendarill$' | head -1)
sleep 1
read -r x y < <(origin "$menu")
click $((x + 19)) $((y + 8))   # File
xdotool key Down Right Return  # New > Bars 2D
sleep 1.5
doc=$(timeout 60 xdotool search --sync --onlyvisible --name '^Untitled$' | head -1)
read -r x y < <(origin "$doc")
click $((x + 150)) $((y + 280)) # the cell editor, showing node 1's x
xdotool key ctrl+a
xdotool type --delay 30 99999999999999999999
xdotool key Return
sleep 0.5
import -window root "$out/wide-value.png"
click $((x + 130)) $((y + 8))  # Data entry
xdotool key Up Return          # its last item: About
sleep 1
import -window root "$out/about-shown.png"
click $((x + 300)) $((y + 400)) # the document window, beside the about window
import -window root "$out/about-after-click.png"
