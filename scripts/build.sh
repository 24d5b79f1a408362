#!/usr/bin/env bash
# Configures and builds one configuration: release (the game), test (ASan + UBSan, with tests),
# bench (Release, with benchmarks) or fuzz (clang++ with libFuzzer, the fuzz targets).
# Usage: scripts/build.sh release|test|bench|fuzz [targets...]
set -euo pipefail
cd "$(dirname "$0")/.."

config=${1:-release}
shift || true
case "$config" in
  release) args=(-DCMAKE_BUILD_TYPE=Release -DVOLLEY_BUILD_TESTS=OFF) ;;
  test)    args=(-DCMAKE_BUILD_TYPE=Debug -DVOLLEY_SANITIZE=ON -DVOLLEY_BUILD_TESTS=ON) ;;
  bench)   args=(-DCMAKE_BUILD_TYPE=Release -DVOLLEY_BUILD_TESTS=OFF -DVOLLEY_BUILD_BENCH=ON) ;;
  fuzz)    args=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOLLEY_BUILD_TESTS=OFF
                 -DVOLLEY_BUILD_FUZZ=ON -DVOLLEY_BUILD_DESKTOP=OFF) ;;
  *) echo "unknown configuration: $config (release, test, bench or fuzz)" >&2; exit 2 ;;
esac

dir=build/$config
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "${args[@]}"
fi
cmake --build "$dir" ${1:+--target "$@"}
