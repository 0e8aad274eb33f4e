#!/usr/bin/env bash
# Kills the game with SIGKILL at chosen moments of story.script and free-play.script and checks
# that what it stored survives: the store opens without being moved aside, reads as one whole
# commit no older than the last one the killed run printed, and the game boots to "Home" on it.
# The whole commit is the one an unkilled run of the same script stored under that number: a
# reference run is stopped (SIGSTOP) at each commit it prints and its store read while it
# waits. The runs are the same frame by frame, so a commit's number names one state.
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

# The sqlite3 shell, waiting a moment for a lock instead of failing at once: a reference run is
# stopped wherever it stands, now and then inside its own write.
sql() { sqlite3 -cmd ".timeout ${SQL_WAIT_MS:-5000}" "$@"; }

# The store as text: its commit number, then every value.
dump() {
  sql "$1" "SELECT 'commit ' || number FROM commits WHERE id = 1; SELECT key, kind, value FROM settings ORDER BY key;"
}

# Plays SCRIPT on DIR, keeping the store of every commit the run is stopped at as ref/N.
reference() {
  local script="$1" dir="$2" line number
  coproc REF { exec "$game" "${args[@]}" --script "$scripts/$script.script" --data-dir "$dir" 2>&1 >/dev/null; }
  local pid=$REF_PID
  while IFS= read -r line <&"${REF[0]}"; do
    [[ "$line" =~ Stored\ settings:\ commit\ ([0-9]+) ]] || continue
    kill -STOP "$pid"
    # Stopped holding its write lock, the run is let go and this commit left to a later pass.
    if number=$(SQL_WAIT_MS=200 sql "$dir/settings.db" "SELECT number FROM commits WHERE id = 1;" 2>/dev/null) &&
       [ -n "$number" ] && [ ! -f "$work/ref/$number" ]; then
      SQL_WAIT_MS=200 dump "$dir/settings.db" >"$work/ref/$number.part" 2>/dev/null &&
        mv "$work/ref/$number.part" "$work/ref/$number" || rm -f "$work/ref/$number.part"
    fi
    kill -CONT "$pid"
  done
  wait "$pid" || fail "$script.script does not pass on its own"
}

rm -rf "$work"; mkdir -p "$work/ref" "$work/killed"
# The folder story.script leaves is where the moments of free-play.script start.
reference story "$work/after-story"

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
  check=$(sql "$store" "PRAGMA integrity_check;") || fail "moment $count: the store does not open"
  [ "$check" = ok ] || fail "moment $count: the store is damaged: $check"
  # A kill before the first commit leaves a store with no commit in it, and nothing else.
  number=$(sql "$store" "SELECT number FROM commits WHERE id = 1;" 2>/dev/null || true)
  if [ -z "$number" ]; then
    number=0
    [ "$(sql "$store" "SELECT count(*) FROM settings;" 2>/dev/null || echo 0)" = 0 ] ||
      fail "moment $count: the store holds values but no commit"
  fi
  [ "$number" -ge "$last" ] ||
    fail "moment $count: the store holds commit '${number}', older than commit $last the run printed"
  [ "$number" -gt 0 ] && dump "$store" >"$work/killed/$count-$script-$number"
  out=$("$game" --headless --script "$scripts/boot-home.script" --data-dir "$dir" 2>&1) ||
    fail "moment $count: the game did not boot to Home on the folder:"$'\n'"$out"
  if grep -q "could not be read" <<<"$out" || compgen -G "$dir/settings.db.corrupt-*" >/dev/null; then
    fail "moment $count: the store was moved aside:"$'\n'"$out"
  fi
  echo "moment $count ($script: $pattern #$occurrence +$after): killed after commit $last, the store holds commit $number, boots to Home"
done

# A reference run stopped a little late misses a commit now and then: runs again until each
# commit a kill left has its reference.
missing() {
  local file
  for file in "$work"/killed/*-"$1"-*; do
    [ -e "$file" ] && [ ! -f "$work/ref/${file##*-}" ] && return 0
  done
  return 1
}
for pass in 1 2 3 4 5 6; do
  missing story || break
  rm -rf "$work/again"; reference story "$work/again"
done
for pass in 1 2 3 4 5 6; do
  missing free-play || break
  rm -rf "$work/again"; cp -r "$work/after-story" "$work/again"; reference free-play "$work/again"
done
# On a busy machine a reference run can outrun its stop at a commit every pass: that moment is
# then held to the checks above only (whole, not older than printed, boots to Home). Most must
# still meet their reference, so a store that drifts from the unkilled run cannot hide.
compared=0; unmatched=0
for file in "$work"/killed/*; do
  [ -e "$file" ] || continue
  number="${file##*-}"; moment="${file##*/}"; moment="${moment%%-*}"
  if [ ! -f "$work/ref/$number" ]; then
    echo "kill-run: moment $moment: no reference run stopped at commit $number; checked whole and in order only"
    unmatched=$((unmatched + 1)); continue
  fi
  cmp -s "$file" "$work/ref/$number" ||
    fail "moment $moment: the store is not the state the unkilled run had at commit $number:"$'\n'"$(diff "$file" "$work/ref/$number")"
  compared=$((compared + 1))
done
[ "$compared" -gt "$unmatched" ] ||
  fail "only $compared of $((compared + unmatched)) stores met a reference: the reference runs never stopped in time"
echo "kill-run: $count moments passed; $compared stores are the state of the commit they hold"
