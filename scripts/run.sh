#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program (documents may be given as arguments).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ -x build/app/quendarill ]; then
  exec build/app/quendarill "$@"
else
  echo "Built. The application itself is not part of the tree yet; run scripts/test.sh for the tests."
fi
