#!/usr/bin/env bash
# A throwaway PostgreSQL cluster in a temporary folder, on a free loopback port, for the server
# tests and for trying volley-server by hand. Run as root, the cluster runs as an unprivileged
# user (postgres when it exists, else nobody).
#
#   scripts/pg-cluster.sh start DIR    make and start a cluster in DIR (new); writes DIR/url
#   scripts/pg-cluster.sh stop DIR     stop it (fast shutdown); the files stay
#   scripts/pg-cluster.sh resume DIR   start a stopped cluster again on its port
#   scripts/pg-cluster.sh destroy DIR  stop it and remove DIR
#   scripts/pg-cluster.sh fixture-start DIR   start anew in DIR for CTest; without PostgreSQL
#                                      (outside CI) make nothing, so the tests skip
#   scripts/pg-cluster.sh run -- CMD…  start one in a temporary folder, run CMD with
#                                      VOLLEY_DB_URL set, then destroy it; CMD's status is kept
#
# Without PostgreSQL's binaries it exits 77 (skip), or 1 when CI=true (they must be there).
set -euo pipefail

find_bin() {
  local d
  for d in /usr/lib/postgresql/*/bin; do
    if [ -x "$d/initdb" ] && [ -x "$d/pg_ctl" ]; then echo "$d"; return 0; fi
  done
  if command -v initdb >/dev/null && command -v pg_ctl >/dev/null; then dirname "$(command -v initdb)"; return 0; fi
  return 1
}

if ! PGBIN=$(find_bin); then
  if [ "${1:-}" = "destroy" ]; then rm -rf "${2:?}"; exit 0; fi
  if [ "${1:-}" = "fixture-start" ] && [ "${CI:-}" != "true" ]; then
    rm -rf "${2:?}"
    echo "pg-cluster: PostgreSQL binaries not found; the server tests will skip" >&2
    exit 0
  fi
  echo "pg-cluster: PostgreSQL binaries (initdb, pg_ctl) not found; install postgresql (scripts/deps.sh)" >&2
  if [ "${CI:-}" = "true" ]; then exit 1; fi
  exit 77
fi

runas=()
owner=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  owner=postgres
  id postgres >/dev/null 2>&1 || owner=nobody
  runas=(runuser -u "$owner" --)
fi

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

pgctl() { "${runas[@]}" "$PGBIN/pg_ctl" "$@"; }

start_new() {
  local dir=$1
  mkdir -p "$dir"
  chmod 700 "$dir"
  [ ${#runas[@]} -eq 0 ] || chown "$owner" "$dir"
  local password port
  password=$(python3 -c 'import secrets; print(secrets.token_hex(16))')
  # The password file is read once by initdb and removed; the URL lives only in DIR/url (0600).
  printf '%s\n' "$password" > "$dir/.pw"
  [ ${#runas[@]} -eq 0 ] || chown "$owner" "$dir/.pw"
  "${runas[@]}" "$PGBIN/initdb" -D "$dir/data" -U volley --pwfile="$dir/.pw" --auth=scram-sha-256 \
    -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
  rm -f "$dir/.pw"
  port=$(free_port)
  cat >>"$dir/data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
port = $port
unix_socket_directories = '$dir'
max_connections = 300
shared_buffers = 512MB
fsync = on
synchronous_commit = on
# The tuning of src/server/SCALING.md: commits stay flushed (group commit does the batching;
# commit_delay measured slower here), checkpoints further apart so that fewer commits carry
# whole-page images, and per-statement figures for a person profiling a run.
wal_buffers = 16MB
max_wal_size = 4GB
checkpoint_timeout = 15min
track_io_timing = on
CONF
  # pg_stat_statements when this PostgreSQL has it (CREATE EXTENSION pg_stat_statements to read it).
  local libdir
  libdir=$("$PGBIN/pg_config" --pkglibdir 2>/dev/null || true)
  if [ -n "$libdir" ] && [ -f "$libdir/pg_stat_statements.so" ]; then
    echo "shared_preload_libraries = 'pg_stat_statements'" >> "$dir/data/postgresql.conf"
  fi
  echo "$port" > "$dir/port"
  pgctl -D "$dir/data" -l "$dir/server.log" -w -t 60 start >/dev/null
  local url="postgresql://volley:$password@127.0.0.1:$port/postgres"
  (umask 077; printf '%s\n' "$url" > "$dir/url")
  "${runas[@]}" "$PGBIN/psql" "postgresql://volley:$password@127.0.0.1:$port/postgres" -qAt \
    -c "CREATE DATABASE volley" >/dev/null
  (umask 077; printf '%s\n' "postgresql://volley:$password@127.0.0.1:$port/volley" > "$dir/url")
}

cmd=${1:-}
case "$cmd" in
  start) start_new "$2" ;;
  fixture-start)
    # The cluster lives under /tmp, which its unprivileged user can reach whatever the checkout's
    # folder permissions; DIR becomes a link to it.
    bash "$0" destroy "$2"
    base=$(mktemp -d /tmp/volley-pg.XXXXXX)
    chmod 755 "$base"
    start_new "$base/c"
    mkdir -p "$(dirname "$2")"
    ln -sfn "$base/c" "$2" ;;
  stop) pgctl -D "$2/data" -m fast -w -t 60 stop >/dev/null ;;
  resume) pgctl -D "$2/data" -l "$2/server.log" -w -t 60 start >/dev/null ;;
  destroy)
    target=$(readlink -f "$2" || echo "$2")
    if [ -d "$target/data" ]; then pgctl -D "$target/data" -m immediate -w -t 60 stop >/dev/null 2>&1 || true; fi
    rm -rf "$target"
    rm -rf "$2"
    case "$target" in /tmp/volley-pg.*/c) rmdir "$(dirname "$target")" 2>/dev/null || true ;; esac ;;
  run)
    shift
    [ "${1:-}" = "--" ] && shift
    base=$(mktemp -d /tmp/volley-pg.XXXXXX)
    chmod 755 "$base"
    dir=$base/c
    trap 'bash "$0" destroy "$dir"' EXIT
    start_new "$dir"
    VOLLEY_DB_URL=$(cat "$dir/url") VOLLEY_TEST_PG_DIR="$dir" "$@" && status=0 || status=$?
    exit $status ;;
  *) sed -n '2,13p' "$0" >&2; exit 2 ;;
esac
