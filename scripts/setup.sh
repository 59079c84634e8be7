#!/usr/bin/env bash
# Installs what the build, the tests and the program need, when it is missing
# (Debian); packages given as arguments are needed too.
set -euo pipefail
# The reference LAPACK and OpenBLAS are the solver benchmark's yardsticks
# only: it loads them by their paths; nothing else links them.
packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev liblapack3 libopenblas0-pthread
          qt6-base-dev xvfb xauth openbox "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
