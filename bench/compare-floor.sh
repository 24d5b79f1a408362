#!/usr/bin/env bash
# The busy-match benchmark against the library floor (Box2D and Detour alone for the same kind of
# arena), measured back to back on one pinned core, ROUNDS times in turn; prints each pair and the
# ratio busy / floor per game second, then the median ratio. The machine's speed drifts over
# minutes, so only a pair measured together makes a ratio.
# Usage: bench/compare-floor.sh [CPU] [ROUNDS]   (default CPU 3, 3 rounds; needs `scripts/build.sh bench`)
set -euo pipefail
cd "$(dirname "$0")/.."
cpu=${1:-3}
rounds=${2:-3}
bench=build/bench/bench/volley_bench
floor_dir=build/perf-floor
[ -x "$bench" ] || { echo "no $bench: run scripts/build.sh bench first" >&2; exit 2; }
floor_src=../shared/perf-floor
[ -d "$floor_src" ] || floor_src=/work/shared/perf-floor

ratios=()
for ((r = 1; r <= rounds; ++r)); do
  "$floor_src/run.sh" "$floor_dir" "$cpu" >/dev/null
  floor_ms=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["floor_per_game_second"]["ms"])' \
    "$floor_dir/floor.json")
  busy_ms=$(taskset -c "$cpu" "$bench" --benchmark_filter='^BM_MatchFrame20Fighters' --benchmark_repetitions=5 \
      --benchmark_report_aggregates_only=true --benchmark_format=json 2>/dev/null |
    python3 -c 'import json,sys
d = json.load(sys.stdin)
print(next(b["ms_per_game_s"] for b in d["benchmarks"] if b.get("aggregate_name") == "median"))')
  ratio=$(python3 -c "print(f'{$busy_ms / $floor_ms:.3f}')")
  ratios+=("$ratio")
  echo "round $r (cpu $cpu): floor ${floor_ms} ms, busy match ${busy_ms} ms per game second, ratio ${ratio}"
done
echo "ratios: ${ratios[*]}"
# Other builds share the machine, so single rounds swing by a third; the median is the figure.
python3 -c 'import statistics, sys; print(f"median ratio: {statistics.median(map(float, sys.argv[1:])):.3f}")' "${ratios[@]}"
