#!/usr/bin/env bash
# Screenshots of the program as it starts: its menu window, the File menu
# opened, the Data entry menu opened and the about window. Runs inside an X
# server of its own:
#   xvfb-run -a -s "-screen 0 1280x800x24" app/tools/screenshots.sh OUTDIR [PROGRAM ARGS...]
# PROGRAM defaults to the README's run command (scripts/run.sh). Needs
# xdotool and ImageMagick's import. The preferences go to a throw-away folder.
set -euo pipefail
source "$(dirname "$0")/start-program.sh"
start_program scripts/run.sh "$@"

# The menu window, once the program is built and started.
wid=$(timeout 900 xdotool search --sync --onlyvisible --name '^Quendarill$' | head -1)
sleep 1
eval "$(xdotool getwindowgeometry --shell "$wid")"
import -window root "$out/menu-window.png"

open_menu() { # x offset of the menu title in the bar
    xdotool mousemove $((X + $1)) $((Y + 10)) mousedown 1 sleep 0.2 mouseup 1
    sleep 1
}
open_menu 20
import -window root "$out/file-menu.png"
xdotool key Escape
sleep 0.5
open_menu 110
import -window root "$out/data-entry-menu.png"
# The last item of Data entry: About Quendarill...
xdotool key Up Return
sleep 1
import -window root "$out/about.png"
