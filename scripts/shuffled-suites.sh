#!/usr/bin/env bash
# Runs each suite binary given once as one process in shuffled order, all at the same time, and
# fails when any of them fails, showing its whole output (the seed of its order included).
#   scripts/shuffled-suites.sh build/tests/*_tests
set -uo pipefail
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
pids=()
for suite in "$@"; do
  "$suite" --gtest_shuffle --gtest_brief=1 >"$logs/$(basename "$suite")" 2>&1 &
  pids+=($!)
done
status=0
i=0
for suite in "$@"; do
  log="$logs/$(basename "$suite")"
  if wait "${pids[$i]}"; then
    echo "$(basename "$suite"): $(grep -E '^\[  PASSED  \]' "$log" | tail -1)"
  else
    echo "==== $(basename "$suite") failed, shuffled in one process:"
    cat "$log"
    status=1
  fi
  i=$((i + 1))
done
exit $status
