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
