#!/usr/bin/env bash
# Plays the game in a real window under Xvfb, with SDL's disk audio driver recording the mix.
#   scripts/windowed-run.sh [--game BINARY] OUT_DIR           the three whole-game scripts
#   scripts/windowed-run.sh [--game BINARY] --smoke OUT_DIR   the short smoke run CI plays
#   scripts/windowed-run.sh --check CAPTURE RECORDING         the smoke's two checks alone
# OUT_DIR gets the game's own screenshot of each screen (shots/), one capture of the X display
# (capture.png), the recording of each run (*.raw: 32-bit float samples, two channels, at the
# rate of the log's "Audio: opened" line) and the runs' output. The smoke run fails when the
# capture is blank or the recording silent. Each run is cut off after RUN_SECONDS (default 900).
# Without Xvfb (scripts/deps.sh installs it) it says so and exits 77, which CTest takes as a skip.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$root/build/app/game"
smoke=no

# A capture of a handful of colours is a window that drew nothing, or none at all (the black
# round the window is one colour of them). The device is opened for 32-bit floats, which the
# disk driver writes as they are: the peak and the root mean square over both channels tell a
# mix from silence and from a faint hiss.
check() {
  local capture="$1" recording="$2" colours peak rms
  colours=$(convert "$capture" -format %k info:)
  if [ "$colours" -le 16 ]; then
    echo "windowed-run: the capture is blank ($colours colours)" >&2
    return 1
  fi
  read -r peak rms < <(od -An -v -t f4 -w4 "$recording" |
    awk '{ v = $1 + 0; a = v < 0 ? -v : v; if (a > p) p = a; s += v * v; n++ }
         END { printf "%.5f %.6f\n", p, n ? sqrt(s / n) : 0 }')
  if ! awk -v p="$peak" -v r="$rms" 'BEGIN { exit !(p > 0.05 && r > 0.005) }'; then
    echo "windowed-run: the recording is silent (peak $peak, RMS $rms; it needs over 0.05 and 0.005)" >&2
    return 1
  fi
  echo "windowed-run: the capture is not blank ($colours colours), the recording not silent (peak $peak, RMS $rms)"
}
if [ "${1:-}" = --check ]; then
  check "${2:?usage: windowed-run.sh --check CAPTURE RECORDING}" "${3:?usage: windowed-run.sh --check CAPTURE RECORDING}"
  exit
fi

while [ $# -gt 1 ]; do
  case "$1" in
    --game) game="$2"; shift 2 ;;
    --smoke) smoke=yes; shift ;;
    *) break ;;
  esac
done
out="${1:?usage: windowed-run.sh [--game BINARY] [--smoke] OUT_DIR}"

for tool in Xvfb xwd convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "windowed-run: skipped: no $tool here (scripts/deps.sh installs xvfb, x11-apps and imagemagick)"
    exit 77
  fi
done

rm -rf "$out"; mkdir -p "$out/shots" "$out/data"
# A display number nobody holds: Xvfb itself refuses one that is taken.
display=""
for n in $(seq 90 130); do
  [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$xvfb" 2>/dev/null; then display=":$n"; break; fi
  kill "$xvfb" 2>/dev/null || true
done
if [ -z "$display" ]; then
  echo "windowed-run: skipped: no X server could be started (see $out/xvfb.log)"
  exit 77
fi
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY="$display" SDL_AUDIODRIVER=disk

args=(--autoplay --seed 1 --sdk ads.primary.interstitial.showSeconds=1 --sdk ads.secondary.default.showSeconds=1
      --sdk ads.secondary.rewardedVideo.showSeconds=1 --data-dir "$out/data")

# Plays one script in the window; the X display is captured once when CAPTURE_AT (a screenshot
# of the run) appears.
play() {
  local name="$1" script="$2" capture_at="${3:-}"
  SDL_DISKAUDIOFILE="$out/$name.raw" timeout --kill-after=5 "${RUN_SECONDS:-900}" "$game" "${args[@]}" --script "$script" >"$out/$name.out" 2>&1 &
  local pid=$!
  if [ -n "$capture_at" ]; then
    while kill -0 "$pid" 2>/dev/null && [ ! -s "$capture_at" ]; do sleep 0.2; done
    xwd -root -silent -display "$display" | convert xwd:- "$out/capture.png"
  fi
  if ! wait "$pid"; then
    echo "windowed-run: $name failed:" >&2
    grep "failed" "$out/$name.out" >&2 || tail -5 "$out/$name.out" >&2
    return 1
  fi
  echo "windowed-run: $name passed ($(grep -o 'done in .*' "$out/$name.out"))"
}

# The whole-game scripts with a screenshot of each screen as it arrives (after its overlay has
# gone, or as its scene opens when none covers it).
with_shots() {
  awk -v dir="$out/shots" -v name="$1" '
    { print }
    /^wait hides AlphaLoadingCanvas/ || /^wait scene (Home|ModeSelect|LevelSelect)/ || /^wait shows GameHud\/ResultPanel/ {
      printf "screenshot %s/%s-%02d.png\n", dir, name, ++n }' "$2"
}

if [ "$smoke" = yes ]; then
  sed "s|SHOTS|$out/shots|g" "$root/tests/e2e/windowed-smoke.script" >"$out/smoke.script"
  play smoke "$out/smoke.script" "$out/shots/mode-select.png"
  check "$out/capture.png" "$out/smoke.raw"
  exit 0
fi

for name in story free-play restart; do
  with_shots "$name" "$root/tests/e2e/$name.script" >"$out/$name.script"
done
play story "$out/story.script" "$out/shots/story-03.png"
play free-play "$out/free-play.script"
play restart "$out/restart.script"
echo "windowed-run: screenshots in $out/shots, the display capture in $out/capture.png"
