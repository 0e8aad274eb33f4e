#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ in a tree of their own (clang, libFuzzer, AddressSanitizer
# and UBSan) and runs each from its seed corpus for a fixed time, one target per core.
#   scripts/fuzz.sh                  every target for FUZZ_SECONDS (default 30) each
#   scripts/fuzz.sh chart audio      only those targets
#   FUZZ_SECONDS=600 scripts/fuzz.sh chart
# A crash, a sanitizer report, a leak, one allocation of 256 MiB or more, over 2 GiB in use or
# one input taking over a second fails the run: the report and the input (in hex) are printed,
# and the input is kept in build-fuzz/findings/. The target broken_file_store holds a planted fault and must be caught;
# if it is not, the run fails too, since it could not have failed on a real fault either.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"

dir="$root/build-fuzz"
seconds="${FUZZ_SECONDS:-30}"
planted=broken_file_store

flags="-O1 -gline-tables-only"
BUILD_TARGETS=fuzz_all "$root/scripts/build.sh" "$dir" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
  -DIVORAK_FUZZ=ON -DIVORAK_SANITIZE=address -DIVORAK_TESTS=OFF -DIVORAK_BENCH=OFF -DIVORAK_CONTENT=OFF >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$root"/fuzz/corpus/*/; do targets+=("$(basename "$f")"); done
fi

findings="$dir/findings"
runs="$dir/fuzz-runs"
rm -rf "$findings" "$runs"
mkdir -p "$findings" "$runs"
# The targets write every input to files: on tmpfs when there is one.
scratch=$(mktemp -d -p "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")" ivorak-fuzz.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

export ASAN_OPTIONS=detect_leaks=1:symbolize=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_one() {
  local t="$1"
  local work="$runs/$t"
  mkdir -p "$work/corpus" "$scratch/$t"
  local args=(-max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 -malloc_limit_mb=256 -max_len=65536 -print_final_stats=1
              -artifact_prefix="$findings/$t-")
  [ -f "$root/fuzz/$t.dict" ] && args+=(-dict="$root/fuzz/$t.dict")
  # New inputs go to the run's own folder; the seeds in the tree stay as they are.
  local rc=0
  TMPDIR="$scratch/$t" "$dir/fuzz/fuzz_$t" "${args[@]}" "$work/corpus" "$root/fuzz/corpus/$t" >"$work/log" 2>&1 || rc=$?
  echo "$rc" >"$work/rc"
}

start=$SECONDS
running=0
for t in "${targets[@]}"; do
  if [ ! -x "$dir/fuzz/fuzz_$t" ]; then
    echo "fuzz: no target '$t'" >&2
    exit 2
  fi
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

status=0
printf '%-20s %12s %8s %8s  %s\n' target inputs cov ft result
for t in "${targets[@]}"; do
  work="$runs/$t"
  rc=$(cat "$work/rc" 2>/dev/null || echo 1)
  inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
  line=$(grep -E '^#[0-9]+' "$work/log" | grep -o 'cov: [0-9]* ft: [0-9]*' | tail -1)
  cov=$(echo "$line" | awk '{print $2}')
  ft=$(echo "$line" | awk '{print $4}')
  found=$(ls "$findings/$t-"* 2>/dev/null || true)
  if [ "$t" = "$planted" ]; then
    if [ "$rc" -ne 0 ] && [ -n "$found" ]; then result="planted fault found, as it must be"
    else result="FAILED: the planted fault was not found"; status=1; fi
  elif [ "$rc" -eq 0 ] && [ -z "$found" ]; then
    result=ok
  else
    result="FAILED (exit $rc)"; status=1
  fi
  printf '%-20s %12s %8s %8s  %s\n' "$t" "${inputs:-?}" "${cov:-?}" "${ft:-?}" "$result"
done

for t in "${targets[@]}"; do
  [ "$t" = "$planted" ] && continue
  work="$runs/$t"
  rc=$(cat "$work/rc" 2>/dev/null || echo 1)
  found=$(ls "$findings/$t-"* 2>/dev/null || true)
  [ "$rc" -eq 0 ] && [ -z "$found" ] && continue
  echo
  echo "==== $t: the fuzzer's report"
  # From the first line of the report on; the whole log stays in build-fuzz/fuzz-runs/.
  sed -n '/ERROR\|runtime error\|DEADLYSIGNAL\|WARNING: /,$p' "$work/log" | grep -v -E '^#[0-9]+' | head -150
  for f in $found; do
    echo "==== $t: the input, kept as $f ($(stat -c %s "$f") bytes)"
    od -A x -t x1z -v "$f" | head -256
  done
done
echo "fuzz: $((SECONDS - start)) s of fuzzing, ${seconds} s per target"
exit $status
