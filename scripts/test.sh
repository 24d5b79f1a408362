#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer configuration with the tests and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# The cheap structural checks first: an include that points up the layers fails before any build.
python3 tools/layers/check_includes.py
# The shipped data, maps and interface layout must be exactly what their generators make.
python3 tools/content/generate.py --check
python3 tools/maps/generate.py --check
python3 tools/ui/generate.py --check
bash scripts/build.sh test
# The baked navigation meshes must be exactly what the game's own build makes of today's scenes.
build/test/volley bake-navmesh --check
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build/test
# The server tests (server.*) run in the same ctest: a fixture makes a throwaway PostgreSQL cluster
# in /tmp (scripts/pg-cluster.sh, as an unprivileged user when this runs as root) and removes it.
ctest --output-on-failure -j "$(nproc)"
