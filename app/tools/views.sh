#!/usr/bin/env bash
# Open views following their model, and the node dots of a dense mesh, as a
# person sees them:
# - portal-before.png: a portal frame (written by view_documents) computed,
#   its results graph and the detail window of its beam, element 2;
# - portal-after.png: the same windows after Fx of its first point load is
#   typed as -40000 in place of 10000 and the frame computed again (the
#   graph then panned 40 pixels right, to show the arrow that now points
#   left);
# - mesh.png: the results graph of a plane-stress panel of 160 x 80 cells,
#   its colour bands between the node dots.
# Runs inside an X server of its own, with a window manager when WM=openbox:
#   WM=openbox xvfb-run -a -s "-screen 0 1280x800x24" app/tools/views.sh OUTDIR [PROGRAM]
# PROGRAM defaults to build/app/quendarill; the documents come from
# build/app/tools/view_documents. Needs xdotool, xwininfo and ImageMagick's
# import. The preferences go to a throw-away folder.
set -euo pipefail
out=${1:?output folder}
program=${2:-build/app/quendarill}
mkdir -p "$out"
docs=$(mktemp -d)
"$(dirname "$0")/../../build/app/tools/view_documents" "$docs"
source "$(dirname "$0")/start-program.sh"
start_program "$program" "$out" "$program" "$docs/portal.dat"

# Below the menu bar (20 pixels), the design positions of the main window's controls.
bar=20
main=$(find_window '^portal.dat$')
place "$main" 2 22
click_in "$main" 346 $((bar + 23))  # Comput
click_in "$main" 355 $((bar + 103)) # Stresses
click_in "$main" 371 $((bar + 229)) # Result
graph=$(find_window '^Graphic - Results$')
place "$graph" 700 22
click_in "$main" 150 $((bar + 330)) 2 # row 2 of the stress table
detail=$(find_window '^Element N° 2$')
place "$detail" 2 330
sleep 1
import -window root "$out/portal-before.png"

xdotool windowraise "$main"
click_in "$main" 270 $((bar + 133)) # Edit the point loads
click_in "$main" 193 $((bar + 308)) # Fx of the first load
click_in "$main" 150 $((bar + 262)) # the cell editor
xdotool key ctrl+a
xdotool type --delay 30 -- -40000
xdotool key Return
click_in "$main" 346 $((bar + 23)) # Comput
click_in "$graph" 12 $((bar + 89)) 2 # pan 40 pixels right: the load arrow now points left
xdotool windowraise "$detail"
sleep 1
import -window root "$out/portal-after.png"

# The panel: its results graph opened once, widened and closed, so that the
# next one opens that large and fits the panel to it.
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
"$program" "$docs/mesh.dat" &
pid=$!
main=$(find_window '^mesh.dat$')
place "$main" 2 22
click_in "$main" 346 $((bar + 23)) # Comput
click_in "$main" 371 $((bar + 229)) # Result
graph=$(find_window '^Graphic - Results$')
xdotool windowsize "$graph" 1200 700
sleep 1
click_in "$graph" 300 300 # the canvas: the window comes to the front
xdotool key ctrl+w         # File > Close
sleep 1
click_in "$main" 371 $((bar + 229)) # Result
graph=$(find_window '^Graphic - Results$')
place "$graph" 40 40
sleep 2
import -window root "$out/mesh.png"
rm -rf "$docs"
