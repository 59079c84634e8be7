#!/usr/bin/env bash
# Runs CalcBench under an address-space limit of 150 MB on its 3-D truss
# lattice of 24,000 equations, which is calculated under 180 MB and refused
# under 170, and then on the strip of the same size along, which still runs
# under 120 MB. Passes when the lattice is reported as skipped with the
# memory message and the strip still runs, the benchmark ending normally.
#   calcbench_under_limit.sh CALCBENCH
set -u
out=$( (ulimit -v 153600 && exec "$1" --benchmark_filter='^calc/(truss3d/24k|strip/600x20/along)/') 2>&1)
status=$?
fail() {
    echo "$1"
    echo "$out"
    exit 1
}
[ "$status" -eq 0 ] || fail "CalcBench ended with status $status"
grep -q '^calc/truss3d/24k/.*ERROR OCCURRED.*Memory insufficient' <<<"$out" || fail "the lattice was not reported as refused"
grep -q '^calc/strip/600x20/along/.*equations=' <<<"$out" || fail "the strip did not run after it"
