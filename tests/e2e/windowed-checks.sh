#!/usr/bin/env bash
# The windowed smoke's checks on made-up captures and recordings: a window of one flat colour on
# the black root is blank, a hiss at -120 dB is silent, a picture and a mix of real levels pass.
#   windowed-checks.sh WINDOWED_RUN_SH WORK_DIR
set -euo pipefail
run="$1" dir="$2"
rm -rf "$dir"; mkdir -p "$dir"
command -v convert >/dev/null || { echo "windowed-checks: skipped: no convert (scripts/deps.sh installs imagemagick)"; exit 77; }

convert -size 1280x1024 xc:black -fill '#1B1530' -draw 'rectangle 370,32 909,991' "$dir/flat.png"
convert -size 1280x1024 gradient:'#FF5FA2-#1B1530' "$dir/busy.png"
# One second of 48 kHz stereo, as 32-bit little-endian floats: +-1e-6, then +-0.5.
repeat() { for _ in $(seq 96000); do printf '%b' "$1"; done; }
repeat '\xbd\x37\x86\x35\xbd\x37\x86\xb5' >"$dir/hiss.raw"
repeat '\x00\x00\x00\x3f\x00\x00\x00\xbf' >"$dir/mix.raw"

failures=0
expect() {
  local want="$1" what="$2" capture="$3" recording="$4" rc=0 said
  said=$("$run" --check "$capture" "$recording" 2>&1) || rc=$?
  if [ "$rc" -ne "$want" ]; then
    echo "windowed-checks: $what: exit $rc, not $want: $said" >&2
    failures=1
  fi
}
expect 1 "a flat window is blank" "$dir/flat.png" "$dir/mix.raw"
expect 1 "a hiss is silent" "$dir/busy.png" "$dir/hiss.raw"
expect 0 "a picture and a mix pass" "$dir/busy.png" "$dir/mix.raw"
exit "$failures"
