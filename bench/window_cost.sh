#!/usr/bin/env bash
# The window's cost: runs the game in its window for a number of frames and
# prints the peak resident memory and the CPU it used per wall-clock second
# (1.0 = one core busy). Needs a display; with none, it starts Xvfb (a
# display without a GPU) when that is installed.
#   bench/window_cost.sh [frames] [extra game options...]
# Compare the presenters with SDL_RENDER_DRIVER=opengl or =software.
set -euo pipefail
frames=${1:-1200}
shift || true
top=$(cd "$(dirname "$0")/.." && pwd)
game=${BRAWL_GAME:-$top/build/release/app/brawl}
data=$(mktemp -d)
trap 'rm -rf "$data"; [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "no DISPLAY and no Xvfb"; exit 1; }
  export DISPLAY=:97
  Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 1
fi
start=$(date +%s.%N)
BRAWL_LOG=info /usr/bin/time -f "%M %U %S" -o "$data/time" "$game" --data-dir "$data/save" --frames "$frames" "$@" >"$data/log" 2>&1
end=$(date +%s.%N)
read -r rss user sys <"$data/time"
grep -m1 "presented through" "$data/log" || true
awk -v rss="$rss" -v u="$user" -v s="$sys" -v a="$start" -v b="$end" -v f="$frames" 'BEGIN {
  wall = b - a
  printf "frames %d in %.1f s: peak RSS %.1f MB, CPU %.2f cores (user %.1f s, system %.1f s)\n", f, wall, rss / 1024, (u + s) / wall, u, s
}'
