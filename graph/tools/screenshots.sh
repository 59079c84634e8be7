#!/usr/bin/env bash
# Screenshots of the 2-D graph window on each example model, data and
# results (ampli 10, the initial structure on), and of the glyph sheet, as a
# person sees them: the whole X screen, with a window manager (openbox) when
# WM=openbox, without one otherwise. Runs inside an X server of its own:
#   xvfb-run -a -s "-screen 0 1280x800x24" graph/tools/screenshots.sh OUTDIR [HARNESS]
#   WM=openbox xvfb-run -a -s "-screen 0 1280x800x24" graph/tools/screenshots.sh OUTDIR [HARNESS]
# HARNESS defaults to build/graph/tools/graph2d_harness. Needs ImageMagick's import.
set -euo pipefail
out=${1:?output folder}
harness=${2:-build/graph/tools/graph2d_harness}
mkdir -p "$out"
out=$(cd "$out" && pwd) # absolute: the script moves to the project folder
cd "$(dirname "$0")/../.."
if [ "${WM:-}" = openbox ]; then
    openbox &
    wm=$!
    trap 'kill $wm 2>/dev/null || true' EXIT
    sleep 1
fi
shot() { # name, harness arguments...
    local name=$1
    shift
    "$harness" "$@" &
    local pid=$!
    sleep 2
    import -window root "$out/$name.png"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
for model in truss frame frame-load frame-weight plane strain; do
    shot "$model-data" "$model" data
    shot "$model-result" "$model" result
done
shot glyphs glyphs
