#!/usr/bin/env bash
# Starts the program under a file-size limit of 0 with its error output going
# to a file, in a home folder of its own: Qt's first warning at start-up
# (XDG_RUNTIME_DIR unset) is then a write past the limit, which must fail,
# not end the program with SIGXFSZ. Passes when the program is still running
# after its start-up; it is then stopped.
#   run_under_file_size_limit.sh PROGRAM
set -u
program=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache XDG_DATA_HOME=$home/data
export QT_QPA_PLATFORM=offscreen
unset XDG_RUNTIME_DIR
(ulimit -f 0 && exec "$program" 2>"$home/errors") &
pid=$!
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  wait "$pid" 2>/dev/null
  exit 0
fi
wait "$pid"
status=$?
echo "the program ended at start-up with status $status (above 128: signal $((status - 128)))"
exit 1
