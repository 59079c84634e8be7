# Sourced by the screenshot scripts: start_program DEFAULT OUTDIR [PROGRAM ARGS...]
# makes OUTDIR (kept in $out), moves to the project's root, starts PROGRAM
# (DEFAULT when none is given) with its preferences in a throw-away folder,
# under openbox when WM=openbox, and stops both when the script ends.
start_program() {
    local default=$1
    out=${2:?output folder}
    shift 2
    mkdir -p "$out"
    out=$(cd "$out" && pwd) # absolute: the script moves to the project folder
    cd "$(dirname "${BASH_SOURCE[0]}")/../.."
    [ $# -gt 0 ] || set -- "$default"
    export XDG_CONFIG_HOME=$(mktemp -d)
    if [ "${WM:-}" = openbox ]; then
        openbox &
        wm=$!
        sleep 1
    fi
    "$@" &
    pid=$!
    trap 'kill $pid ${wm:-} 2>/dev/null || true' EXIT
}

# The screen position of a window's client area (below any frame).
origin() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'; }

# The first visible window whose title matches the pattern, once it shows.
find_window() { timeout 900 xdotool search --sync --onlyvisible --name "$1" | head -1; }
# Clicks at (x, y) of a window's client area, the menu bar's top left being (0, 0).
click_in() { # window x y [repeat]
    local o
    read -r -a o <<<"$(origin "$1")"
    xdotool mousemove $((o[0] + $2)) $((o[1] + $3)) click --repeat "${4:-1}" --delay 80 1
    sleep 1
}
# Moves a window so that its client area starts at (x, y).
place() { # window x y
    local o
    xdotool windowmove "$1" "$2" "$3"
    sleep 0.3
    read -r -a o <<<"$(origin "$1")"
    xdotool windowmove "$1" $((2 * $2 - o[0])) $((2 * $3 - o[1]))
    sleep 0.3
}
