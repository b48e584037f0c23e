#!/usr/bin/env bash
# The window's cost in a fight: at each window shape the game opens its window,
# a script starts a quick fight (the developer option) and plays it for a
# while, and the script samples the process while the fight runs: the logic
# steps a second it kept (60 is real time), the CPU it used per wall-clock
# second (1.0 = one core busy) and its peak resident memory. Needs a
# display; with none, it starts Xvfb (a display without a GPU) when that is
# installed.
#   bench/window_cost.sh [WxH ...]      (default: 1280x720 2520x1080 2560x1440)
# FIGHT_SECONDS (default 30) sets how long the fight is played. Compare the
# presenters with SDL_RENDER_DRIVER=opengl or =software.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
game=${BRAWL_GAME:-$top/build/release/app/brawl}
fight_frames=$(( ${FIGHT_SECONDS:-30} * 60 ))
shapes=("$@")
[ ${#shapes[@]} -gt 0 ] || shapes=(1280x720 2520x1080 2560x1440)
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "no DISPLAY and no Xvfb"; exit 1; }
  export DISPLAY=:97
  Xvfb "$DISPLAY" -screen 0 2560x1440x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 1
fi

# Into the fight, then walk at the opponent and strike, a KI blast now and then.
{
  printf '{"steps":[{"waitUntil":{"object":"BootCanvas/BtnPlay"},"maxFrames":10},{"wait":330},'
  printf '{"debugAction":"QuickFight"},{"waitUntil":{"scene":"Battle"},"maxFrames":600},{"wait":340},'
  printf '{"axis":"Horizontal","value":1}'
  for ((i = 0; i < fight_frames / 30; i++)); do
    if ((i % 10 == 9)); then printf ',{"press":"KI"},{"wait":29}'; else printf ',{"press":"ATK"},{"wait":14},{"press":"ATK"},{"wait":14}'; fi
  done
  printf ']}'
} >"$work/fight.json"

hz=$(getconf CLK_TCK)
for shape in "${shapes[@]}"; do
  rm -rf "$work/save" "$work/trace"
  BRAWL_LOG=info "$game" --developer --data-dir "$work/save" --screen "$shape" --script "$work/fight.json" \
    --trace "$work/trace" >"$work/log" 2>&1 &
  pid=$!
  t0="" rss=0
  while kill -0 "$pid" 2>/dev/null; do
    now=$(date +%s.%N)
    read -r -a stat <"/proc/$pid/stat" 2>/dev/null || break
    ticks=$(( stat[13] + stat[14] ))
    lines=$({ wc -l <"$work/trace"; } 2>/dev/null || echo 0)
    if [ -z "$t0" ]; then
      # The fight's first lines: from here on the fight is measured.
      if [ "$lines" -gt 0 ]; then t0=$now c0=$ticks n0=$lines; fi
    else
      t1=$now c1=$ticks n1=$lines
      r=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
      [ "${r:-0}" -gt "$rss" ] && rss=$r
    fi
    sleep 0.5
  done
  wait "$pid" || { echo "$shape: the run failed"; tail -5 "$work/log"; continue; }
  presenter=$(grep -m1 -o "presented through the [a-z0-9_]* renderer" "$work/log" || echo "presenter unknown")
  awk -v s="$shape" -v p="$presenter" -v a="$t0" -v b="$t1" -v c0="$c0" -v c1="$c1" -v n0="$n0" -v n1="$n1" \
      -v hz="$hz" -v rss="$rss" 'BEGIN {
    wall = b - a
    printf "%-10s fight %.0f s: %.1f steps/s, CPU %.2f cores, peak RSS %.1f MB (%s)\n", s, wall, (n1 - n0) / wall,
           (c1 - c0) / hz / wall, rss / 1024, p
  }'
done
