#!/usr/bin/env bash
# The whole road of the program, walked with the mouse and keys as a person
# would: File > New > Beams 2D, Comput, Stresses, Result (the results graph),
# a double click on the first row of the stress table (the member's detail
# window), Data entry > Colors code..., all arranged on one screen; then
# Cancel and Details (the element-number dialog over the main window).
# Runs inside an X server of its own, with a window manager when WM=openbox:
#   WM=openbox xvfb-run -a -s "-screen 0 1280x800x24" app/tools/road.sh OUTDIR [PROGRAM ARGS...]
# PROGRAM defaults to the README's run command (scripts/run.sh). Needs
# xdotool, xwininfo and ImageMagick's import. The preferences go to a
# throw-away folder. Writes road.png and dialog.png.
set -euo pipefail
source "$(dirname "$0")/start-program.sh"
start_program scripts/run.sh "$@"

menu=$(find_window '^Quendarill$')
sleep 1
click_in "$menu" 20 10 # File
xdotool key Down Right Down Down Return # New > Beams 2D
main=$(find_window '^Untitled$')
place "$main" 2 22
# Below the menu bar (20 pixels), the design positions of the buttons.
bar=20
click_in "$main" 366 $((bar + 23))  # Comput
click_in "$main" 375 $((bar + 103)) # Stresses
click_in "$main" 391 $((bar + 229)) # Result
graph=$(find_window '^Graphic - Results$')
place "$graph" 522 22
click_in "$main" 150 $((bar + 310)) 2 # the first row of the stress table
detail=$(find_window '^Element N° 1$')
place "$detail" 598 332
click_in "$main" 115 10 # Data entry
xdotool key Up Up Up Return # Colors code... (above Preferences... and About)
colours=$(find_window '^Colors code$')
place "$colours" 2 480
sleep 1
import -window root "$out/road.png"

click_in "$colours" 146 283 # Cancel (the dialog has no menu bar)
click_in "$main" 455 $((bar + 103))    # Details
dialog=$(find_window '^Sans titre$')
place "$dialog" 42 262
click_in "$dialog" 450 80 # an empty spot: the dialog comes to the front, its field keeps the focus
import -window root "$out/dialog.png"
