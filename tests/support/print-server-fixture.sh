#!/usr/bin/env bash
# CTest's fixture around tools/print-server.sh for the printing tests:
#
#   print-server-fixture.sh start DIR   starts a print server in DIR, unless
#                                       MERLO_PRINT_SERVER names one already
#   print-server-fixture.sh stop DIR    stops it again and removes DIR
#
# A server that cannot start here does not fail the run: DIR/unavailable says why (one
# line), and the printing tests skip with that reason (or fail, where the test script
# requires everything).
set -uo pipefail
cmd=$1
dir=$2
server="$(cd "$(dirname "$0")/../.." && pwd)/tools/print-server.sh"

case "$cmd" in
start)
  # What an interrupted run left goes first.
  if [ -e "$dir" ]; then bash "$server" stop "$dir" < /dev/null > /dev/null 2>&1 || rm -rf "$dir"; fi
  if [ -n "${MERLO_PRINT_SERVER:-}" ]; then
    echo "the printing tests use the print server in $MERLO_PRINT_SERVER (MERLO_PRINT_SERVER)"
    exit 0
  fi
  out=$(bash "$server" start "$dir" < /dev/null 2>&1)
  status=$?
  if [ "$status" -eq 0 ]; then
    echo "print server started in $dir"
    exit 0
  fi
  # Whatever the failed start set up goes; the reason stays.
  bash "$server" stop "$dir" < /dev/null > /dev/null 2>&1 || true
  mkdir -p "$dir"
  if [ "$status" -eq 3 ]; then
    reason=${out##*cannot start here: }
  else
    reason="its start failed (status $status): $(tr '\n' ' ' <<< "$out" | cut -c1-400)"
  fi
  printf '%s\n' "$reason" > "$dir/unavailable"
  echo "no print server: $reason"
  ;;
stop)
  if [ -f "$dir/cupsd.pid" ]; then
    bash "$server" stop "$dir" < /dev/null
  else
    rm -rf "$dir"
  fi
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
