#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program. Documents given
# as arguments open as by File > Open:
#   scripts/run.sh [DOCUMENT.dat ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
# Started from the caller's folder, so that relative document names hold.
exec "$root/build/app/quendarill" "$@"
