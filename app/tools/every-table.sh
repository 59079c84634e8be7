#!/usr/bin/env bash
# Every table of the seven example models on screen and on paper, at the
# default digits and at 5 decimals, a frame with a node at x = 99999999 and
# a support moment of 1e7 N.mm, and the detail window of a root moment of
# 1e12 N.mm, as build/app/tools/table_shots makes them. Runs inside an X
# server of its own, with a window manager when WM=openbox:
#   WM=openbox xvfb-run -a -s "-screen 0 1280x800x24" app/tools/every-table.sh OUTDIR
# Writes a PNG of the whole screen per table, a PDF per report and a PNG per
# report page (pdftoppm, from poppler-utils, installed through
# scripts/setup.sh when missing). The preferences go to a throw-away folder.
set -euo pipefail
command -v pdftoppm >/dev/null || "$(dirname "$0")/../../scripts/setup.sh" poppler-utils
source "$(dirname "$0")/start-program.sh"
mkdir -p "${1:?output folder}"
target=$(cd "$1" && pwd)
start_program build/app/tools/table_shots "$target" build/app/tools/table_shots "$target"
wait "$pid"
for pdf in "$out"/*.pdf; do
    pdftoppm -r 110 -png "$pdf" "${pdf%.pdf}"
done
