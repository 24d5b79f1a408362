#!/usr/bin/env bash
# Plays the game online on this machine: builds the game and volley-server, makes a throwaway
# PostgreSQL cluster, starts the server on a free loopback port and the game against it; closing
# the game stops the server and removes the cluster. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" != "--inside-cluster" ]; then
  bash scripts/deps.sh
  bash scripts/build.sh release
  exec bash scripts/pg-cluster.sh run -- bash "$0" --inside-cluster "$@"
fi
shift
log=$(mktemp /tmp/volley-server.XXXXXX.log)
portfile=$(mktemp -u /tmp/volley-server.XXXXXX.port)
build/release/volley-server serve --port 0 --port-file "$portfile" >"$log" 2>&1 &
server=$!
trap 'kill -TERM $server 2>/dev/null; wait $server 2>/dev/null; rm -f "$portfile"' EXIT
for _ in $(seq 100); do [ -s "$portfile" ] && break; sleep 0.1; done
[ -s "$portfile" ] || { cat "$log" >&2; exit 1; }
url="http://127.0.0.1:$(cat "$portfile")"
echo "volley-server: $url (log: $log)"
build/release/volley --backend "$url" "$@"
