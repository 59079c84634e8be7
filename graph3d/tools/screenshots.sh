#!/usr/bin/env bash
# Screenshots of the 3-D graph window on every example, data and results, at
# the default view and two other angles, and of a frame with members through
# the zoom's fixed point zoomed in 40 to 200 times, with a window manager and
# without:
#   xvfb-run -a -s "-screen 0 1280x800x24" graph3d/tools/screenshots.sh OUTDIR
# Needs build/graph3d/tools/graph3d_harness, openbox and ImageMagick's import.
set -euo pipefail
out=${1:?output folder}
mkdir -p "$out"
out=$(cd "$out" && pwd) # absolute: the script moves to the project folder
cd "$(dirname "$0")/../.."
harness=build/graph3d/tools/graph3d_harness
shoot() { # name, harness arguments...
    local name=$1
    shift
    "$harness" "$@" --hold 4000 &
    local pid=$!
    sleep 1.5
    import -window root "$out/$name.png"
    wait $pid || true
}
views=("default::" "turned:--rot:30 40" "below:--rot:-35 -60")
for wm in none openbox; do
    wmpid=
    if [ $wm = openbox ]; then
        openbox & wmpid=$!
        sleep 1
    fi
    for model in truss frame-load frame-weight plate frame-metres; do
        for mode in data results; do
            for v in "${views[@]}"; do
                label=${v%%:*}
                rest=${v#*:}
                flag=${rest%%:*}
                angles=${rest#*:}
                if [ -n "$flag" ]; then
                    # shellcheck disable=SC2086
                    shoot "$wm-$model-$mode-$label" "$model" "$mode" $flag $angles
                else
                    shoot "$wm-$model-$mode-$label" "$model" "$mode"
                fi
            done
        done
    done
    for zoom in 0 40 150 160 200; do
        shoot "$wm-frame-through-data-zoom$zoom" frame-through data --zoom $zoom
        shoot "$wm-frame-through-data-turned-zoom$zoom" frame-through data --rot 45 -70 --zoom $zoom
    done
    [ -n "$wmpid" ] && kill $wmpid
done
