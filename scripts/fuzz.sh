#!/usr/bin/env bash
# Fuzzes the document reader over the seven element models with libFuzzer for
# a chosen time: scripts/fuzz.sh [seconds, default 600], inputs up to 128 KiB.
# Builds with clang into build-fuzz/ (no Qt), writes the seed documents, then
# runs until the time is out or a finding stops it (a crash, a sanitizer
# report, a refused document that changed its model, or an accepted one that
# does not read back).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
# Room for documents of a few hundred rows per table (32 to 102 kB).
max_len=131072
scripts/setup.sh clang libclang-rt-dev
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQND_BUILD_GUI=OFF -DQND_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target doc_reader_fuzz doc_reader_seeds
corpus=build-fuzz/tests/fuzz/corpus
build-fuzz/tests/fuzz/doc_reader_seeds "$corpus"
exec build-fuzz/tests/fuzz/doc_reader_fuzz -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=2048 \
     -malloc_limit_mb=256 -print_final_stats=1 "$corpus"
