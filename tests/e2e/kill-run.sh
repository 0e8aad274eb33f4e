#!/usr/bin/env bash
# Kills the game with SIGKILL at chosen moments of story.script and free-play.script and checks
# that what it stored survives: the store opens without being moved aside, reads as one whole
# commit no older than the last one the killed run printed, and the game boots to "Home" on it.
# Usage: kill-run.sh GAME SCRIPT_DIR WORK_DIR
# A moment is "SCRIPT|PATTERN|N|K": the run of SCRIPT is killed as it logs the K-th commit after
# the N-th line matching PATTERN (K = 0: at that line itself). The runs are on the frame clock
# with a fixed seed, so every run reaches every moment the same way.
set -euo pipefail
game="$1"; scripts="$2"; work="$3"
args=(--headless --autoplay --seed 1 --sdk ads.primary.interstitial.showSeconds=1
      --sdk ads.secondary.default.showSeconds=1 --sdk ads.secondary.rewardedVideo.showSeconds=1)
moments=(
  "story|Scene loaded: Main|1|0"                          # booting
  "story|Init audio source|1|0"                           # loading the tutorial's scene
  "story|Haptics: light impact|10|0"                      # mid-song, the tutorial
  "story|Ads: showing Interstitial of house|1|0"          # during a house ad
  "story|Load file name kelundo|1|0"                      # loading kelundo's song
  "story|Haptics: continuous vibration|6|0"               # mid-song, kelundo
  "story|Song end. Start bonus time|2|1"                  # kelundo's result stored
  "story|Load file name be-may_keo-bong-gon-biet-bay|1|0" # right after week 1's unlock
  "story|Scene loaded: ModeSelect|1|0"                    # the mode select opening
  "story|Ads: showing Interstitial of house|4|0"          # during a house ad, in week 1
  "story|Haptics: continuous vibration|30|0"              # mid-song, in week 1
  "story|Load file name anh-ba-den-long|1|0"              # right after week 2's unlock
  "free-play|Scene loaded: Home|2|2"                      # right after the opponent-note press
  "free-play|Scene loaded: Home|2|3"                      # right after the vibration press
  "free-play|Scene loaded: Home|2|4"                      # right after the first delay press
  "free-play|Scene loaded: Home|2|5"                      # right after the second delay press
)

fail() { echo "kill-run: $*" >&2; exit 1; }

rm -rf "$work"; mkdir -p "$work"
# The folder story.script leaves, for the moments of free-play.script.
"$game" "${args[@]}" --script "$scripts/story.script" --data-dir "$work/after-story" >/dev/null 2>&1 ||
  fail "story.script does not pass on its own"

count=0
for moment in "${moments[@]}"; do
  IFS='|' read -r script pattern occurrence after <<<"$moment"
  count=$((count + 1))
  dir="$work/moment-$count"
  if [ "$script" = story ]; then mkdir -p "$dir"; else cp -r "$work/after-story" "$dir"; fi
  coproc RUN { exec "$game" "${args[@]}" --script "$scripts/$script.script" --data-dir "$dir" 2>&1 >/dev/null; }
  pid=$RUN_PID
  seen=0; commits=-1; last=0; killed=no
  while IFS= read -r line <&"${RUN[0]}"; do
    if [[ "$line" =~ Stored\ settings:\ commit\ ([0-9]+) ]]; then
      last=${BASH_REMATCH[1]}
      [ "$commits" -ge 0 ] && commits=$((commits + 1))
    fi
    if [ "$commits" -lt 0 ] && [[ "$line" == *"$pattern"* ]]; then
      seen=$((seen + 1))
      [ "$seen" -eq "$occurrence" ] && commits=0
    fi
    if [ "$commits" -ge 0 ] && [ "$commits" -ge "$after" ]; then
      kill -KILL "$pid"; killed=yes; break
    fi
  done
  wait "$pid" 2>/dev/null || true
  [ "$killed" = yes ] || fail "moment $count ($moment) never came: the run ended first"

  store="$dir/settings.db"
  [ -f "$store" ] || fail "moment $count: no store after the kill"
  check=$(sqlite3 "$store" "PRAGMA integrity_check;") || fail "moment $count: the store does not open"
  [ "$check" = ok ] || fail "moment $count: the store is damaged: $check"
  # A kill before the first commit leaves a store with no commit in it, and nothing else.
  number=$(sqlite3 "$store" "SELECT number FROM commits WHERE id = 1;" 2>/dev/null || true)
  if [ -z "$number" ]; then
    number=0
    [ "$(sqlite3 "$store" "SELECT count(*) FROM settings;" 2>/dev/null || echo 0)" = 0 ] ||
      fail "moment $count: the store holds values but no commit"
  fi
  [ "$number" -ge "$last" ] ||
    fail "moment $count: the store holds commit '${number}', older than commit $last the run printed"
  out=$("$game" --headless --script "$scripts/boot-home.script" --data-dir "$dir" 2>&1) ||
    fail "moment $count: the game did not boot to Home on the folder:"$'\n'"$out"
  if grep -q "could not be read" <<<"$out" || compgen -G "$dir/settings.db.corrupt-*" >/dev/null; then
    fail "moment $count: the store was moved aside:"$'\n'"$out"
  fi
  echo "moment $count ($script: $pattern #$occurrence +$after): killed after commit $last, the store holds commit $number, boots to Home"
done
echo "kill-run: $count moments passed"
