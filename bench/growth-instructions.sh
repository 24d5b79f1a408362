#!/usr/bin/env bash
# Instructions per fighter per game second of IO matches with 8, 20, 50 and 100 fighters, counted
# by cachegrind. Wall time on a shared machine moves by ±15 % with the neighbours' load; the
# instruction count of a seeded match does not, so this shows whether the work (not the caches)
# grows faster than the fighters. Each size plays one match of seed 21 twice, for 30 s and for
# 60 s, and the difference drops the start-up. Prints each size, the marginal cost between sizes
# and the least-squares line a + b·n (b: instructions per fighter per game second).
# Usage: bench/growth-instructions.sh BINARY [CORE]   (about three minutes)
set -euo pipefail
bin=$1
pin=()
if [ $# -ge 2 ]; then pin=(taskset -c "$2"); fi
command -v valgrind >/dev/null || { echo "valgrind is missing (scripts/deps.sh installs it)" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for fighters in 8 20 50 100; do
  for seconds in 30 60; do
    "${pin[@]}" valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file="$out/$fighters-$seconds.cg" \
      "$bin" simulate --mode io --bots $((fighters - 1)) --matches 1 --seconds $seconds --seed 21 --json \
      >"$out/$fighters-$seconds.json" 2>/dev/null
  done
done

python3 - "$out" <<'EOF'
import json, sys
out = sys.argv[1]
def run(fighters, seconds):
    ir = next(int(l.split()[1]) for l in open(f"{out}/{fighters}-{seconds}.cg") if l.startswith("summary:"))
    game = sum(m["game_seconds"] for m in json.load(open(f"{out}/{fighters}-{seconds}.json"))["matches"])
    return ir, game
sizes = [8, 20, 50, 100]
total = {}
for n in sizes:
    (ir1, g1), (ir2, g2) = run(n, 30), run(n, 60)
    if g2 - g1 < 5:
        sys.exit(f"{n} fighters: the match ended too early to tell ({g1:.1f} s and {g2:.1f} s)")
    total[n] = (ir2 - ir1) / (g2 - g1)
    print(f"{n:4d} fighters: {total[n] / 1e6:8.2f} M instructions per game second, {total[n] / n / 1e3:7.1f} k per fighter")
marginal = [(total[b] - total[a]) / (b - a) / 1e3 for a, b in zip(sizes, sizes[1:])]
print("marginal k per fighter:", "  ".join(f"{a}→{b}: {m:.1f}" for (a, b), m in zip(zip(sizes, sizes[1:]), marginal)))
xm = sum(sizes) / len(sizes)
ym = sum(total.values()) / len(sizes)
b = sum((n - xm) * (total[n] - ym) for n in sizes) / sum((n - xm) ** 2 for n in sizes)
a = ym - b * xm
print(f"least squares: {a / 1e3:.0f} k + {b / 1e3:.1f} k·n instructions per game second")
EOF
