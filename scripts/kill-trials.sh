#!/usr/bin/env bash
# Kill trials: starts the save-trial program over one data folder again and again and SIGKILLs
# it at a random moment, mostly in the middle of a save. Each start must read the old or the new
# profile of the killed life before it (a loss otherwise) and must leave no temporary file after
# its clean-up. Not part of CI; run after `bash scripts/build.sh test`.
# Usage: scripts/kill-trials.sh [TRIALS (1000)] [BUILD_DIR (build/test)]
set -euo pipefail
cd "$(dirname "$0")/.."

trials=${1:-1000}
build=${2:-build/test}
program=$build/tests/volley_save_trial
[ -x "$program" ] || { echo "no $program: run bash scripts/build.sh test first" >&2; exit 2; }
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

dir=$(mktemp -d /tmp/volley-kill-trials-XXXXXX)
out=$dir/out
data=$dir/data
mkdir -p "$data"
trap 'rm -rf "$dir"' EXIT

losses=0 leftovers=0 inflight=0 removed=0 unreadable=0
lastStarted=-1 lastDone=-1  # of the previous life; -1: nothing yet
for ((trial = 1; trial <= trials + 1; trial++)); do
  # The last start only reads and cleans up: it is "the next start" after the last kill. The
  # delay runs from the start line, so a slow start-up (a sanitizer build) does not eat it.
  : >"$out"
  "$program" "$data" >"$out" 2>/dev/null &
  pid=$!
  for ((wait = 0; wait < 2000; wait++)); do
    [ -s "$out" ] && break
    sleep 0.005
  done
  if ((trial <= trials)); then sleep "0.0$(( (RANDOM % 40) + 10 ))"; fi
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  read -r tag value gone left < <(head -n 1 "$out") || { echo "trial $trial: no start line" >&2; continue; }
  [ "$tag" = R ] || { echo "trial $trial: unexpected first line" >&2; exit 1; }
  removed=$((removed + gone))
  ((left == 0)) || { leftovers=$((leftovers + left)); echo "trial $trial: $left temporary files left after the start"; }
  if ((value == -2)); then
    unreadable=$((unreadable + 1)); losses=$((losses + 1)); echo "trial $trial: the file does not read"
  elif ((lastStarted >= 0)); then
    old=$lastDone
    ((old >= 0)) || old=$prevRead
    if ((lastStarted > old)); then inflight=$((inflight + 1)); fi
    if ((value != old && value != lastStarted)); then
      losses=$((losses + 1)); echo "trial $trial: read $value, neither the old $old nor the new $lastStarted"
    fi
  fi
  prevRead=$value
  lastStarted=$(awk '$1 == "S" { v = $2 } END { print (v == "" ? -1 : v) }' "$out")
  lastDone=$(awk '$1 == "D" { v = $2 } END { print (v == "" ? -1 : v) }' "$out")
  # A life killed before it started a save changes nothing: the next start reads what this one read.
  if ((lastStarted < 0)); then lastStarted=$value; lastDone=$value; fi
done

echo "kill trials: $trials SIGKILLs, $inflight with a save in flight; losses $losses (unreadable $unreadable);" \
     "temporary files removed by the next start $removed, left after it $leftovers"
((losses == 0 && leftovers == 0))
