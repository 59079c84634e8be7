#!/usr/bin/env bash
# Builds the program and its tests once more into build-asan/ with
# AddressSanitizer and UndefinedBehaviorSanitizer (Debug, no benchmarks) and
# runs every test there; any report fails its test, and so this script.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQND_SANITIZE=ON -DQND_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j "$(nproc)"
cd build-asan
# No strict string checks: they flag a legal strndup in libxkbcommon (the
# window manager test).
export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Only leaks of system libraries are suppressed, each named in the file.
export LSAN_OPTIONS=suppressions="$PWD/../tests/lsan.supp":print_suppressions=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" -LE fuzz
