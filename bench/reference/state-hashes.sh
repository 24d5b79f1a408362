#!/usr/bin/env bash
# Prints "mode seed state_hash" for seeds 1, 7 and 21 of every mode (see state-hashes.txt).
# Usage: bench/reference/state-hashes.sh BINARY
bin=$1
for mode in io battleroyale arena bossfight; do
  for seed in 1 7 21; do
    h=$("$bin" simulate --mode $mode --matches 1 --seconds 120 --seed $seed --json 2>/dev/null | python3 -c 'import json,sys; d=json.load(sys.stdin); print(",".join(m["state_hash"] for m in d["matches"]))')
    echo "$mode $seed $h"
  done
done
