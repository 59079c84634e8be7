#!/usr/bin/env bash
# Builds the whole tree, tests and benchmarks included, once more with clang
# into build-clang/ and runs every test there (the fuzz tests too when asked:
# scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh clang
cmake -S . -B build-clang -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-clang -j "$(nproc)"
cd build-clang
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" -LE fuzz
