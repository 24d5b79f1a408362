#!/usr/bin/env bash
# The busy-match benchmark against the library floor (Box2D and Detour alone for the same kind of
# arena), measured back to back on one pinned core, ROUNDS times in turn; prints each pair and the
# ratio busy / floor per game second, then the median ratio. The machine's speed drifts over
# minutes, so only a pair measured together makes a ratio.
# The game replaces Box2D's step timers (gettimeofday per step and per island) with a stand-in
# that reads no clock; the floor, built on the same Box2D, still pays them. With a third argument
# `like-for-like` each round also measures the floor with that stand-in preloaded, and prints the
# ratio to it as well.
# Usage: bench/compare-floor.sh [CPU] [ROUNDS] [like-for-like]   (default CPU 3, 3 rounds; needs
# `scripts/build.sh bench`)
set -euo pipefail
cd "$(dirname "$0")/.."
cpu=${1:-3}
rounds=${2:-3}
like=${3:-}
bench=build/bench/bench/volley_bench
floor_dir=build/perf-floor
[ -x "$bench" ] || { echo "no $bench: run scripts/build.sh bench first" >&2; exit 2; }
floor_src=../shared/perf-floor
[ -d "$floor_src" ] || floor_src=/work/shared/perf-floor

floor_ms_of() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["floor_per_game_second"]["ms"])' "$1"; }
if [ "$like" = like-for-like ]; then
  mkdir -p "$floor_dir"
  c++ -O2 -shared -fPIC -o "$floor_dir/libno-box2d-timers.so" bench/floor-without-box2d-timers.cpp
fi

ratios=()
like_ratios=()
for ((r = 1; r <= rounds; ++r)); do
  "$floor_src/run.sh" "$floor_dir" "$cpu" >/dev/null
  floor_ms=$(floor_ms_of "$floor_dir/floor.json")
  if [ "$like" = like-for-like ]; then
    LD_PRELOAD="$PWD/$floor_dir/libno-box2d-timers.so" taskset -c "$cpu" "$floor_dir/build/floor_bench" \
      --benchmark_repetitions=5 --floor_json="$floor_dir/floor-no-timers.json" >/dev/null
    bare_ms=$(floor_ms_of "$floor_dir/floor-no-timers.json")
  fi
  busy_ms=$(taskset -c "$cpu" "$bench" --benchmark_filter='^BM_MatchFrame20Fighters' --benchmark_repetitions=5 \
      --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
    python3 -c 'import json,sys
d = json.load(sys.stdin)
print(next(b["ms_per_game_s"] for b in d["benchmarks"] if b.get("aggregate_name") == "median"))')
  ratio=$(python3 -c "print(f'{$busy_ms / $floor_ms:.3f}')")
  ratios+=("$ratio")
  echo "round $r (cpu $cpu): floor ${floor_ms} ms, busy match ${busy_ms} ms per game second, ratio ${ratio}"
  if [ "$like" = like-for-like ]; then
    like_ratio=$(python3 -c "print(f'{$busy_ms / $bare_ms:.3f}')")
    like_ratios+=("$like_ratio")
    echo "  floor without Box2D's timers ${bare_ms} ms, ratio ${like_ratio}"
  fi
done
echo "ratios: ${ratios[*]}"
# Other builds share the machine, so single rounds swing by a third; the median is the figure.
python3 -c 'import statistics, sys; print(f"median ratio: {statistics.median(map(float, sys.argv[1:])):.3f}")' "${ratios[@]}"
if [ "$like" = like-for-like ]; then
  echo "like-for-like ratios: ${like_ratios[*]}"
  python3 -c 'import statistics, sys; print(f"median like-for-like ratio: {statistics.median(map(float, sys.argv[1:])):.3f}")' \
    "${like_ratios[@]}"
fi
