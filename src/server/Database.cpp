// Database: the pool, the migrations (the schema's whole history, oldest first) and partitions.

// Index
//   migrations     the schema, versioned
//   pool           Acquire, Lease, connect
//   upkeep         Migrate, MaintainPartitions

#include "server/Database.h"

#include <pqxx/pqxx>

#include <ctime>
#include <utility>

#include "server/ServerLog.h"

namespace volley::server {

// =================================================================================================
// migrations
// =================================================================================================

namespace {

struct Migration {
  int version;
  const char* description;
  const char* sql;
};

// Never edit an applied migration: add a new one. Each runs in one transaction.
const Migration migrations[] = {
    {1, "accounts, sessions, user data, statistics and boards",
     // Device ids are credentials (whoever knows one logs in as its player), so only their hash
     // is kept, like the session tokens'.
     "CREATE TABLE accounts ("
     "  id bigserial PRIMARY KEY,"
     "  public_id text NOT NULL UNIQUE,"
     "  device_hash text NOT NULL UNIQUE,"
     "  display_name text NOT NULL DEFAULT '',"
     "  country text NOT NULL DEFAULT '',"
     "  created_at timestamptz NOT NULL DEFAULT now(),"
     "  last_login timestamptz NOT NULL DEFAULT now());"
     "CREATE TABLE sessions ("
     "  token_hash text PRIMARY KEY,"
     "  account_id bigint NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,"
     "  expires_at timestamptz NOT NULL);"
     "CREATE INDEX sessions_account ON sessions (account_id);"
     "CREATE INDEX sessions_expiry ON sessions (expires_at);"
     "CREATE TABLE user_data ("
     "  account_id bigint NOT NULL REFERENCES accounts (id) ON DELETE CASCADE,"
     "  key text NOT NULL,"
     "  value text NOT NULL,"
     "  version bigint NOT NULL,"
     "  updated_at timestamptz NOT NULL DEFAULT now(),"
     "  PRIMARY KEY (account_id, key));"
     // One row per board (kind: 0 all time, 1 a UTC day, 2 an ISO week; period: the day or week,
     // 0 for all time), statistic and account. rk orders equal values: it is the negated number
     // of the write that reached the value, so the bigger rk got there first and (value, rk)
     // sorts a board best last, in one index that serves top-N, places and neighbours.
     "CREATE SEQUENCE stat_reached;"
     "CREATE TABLE stats ("
     "  kind smallint NOT NULL,"
     "  period integer NOT NULL,"
     "  name text NOT NULL,"
     "  account_id bigint NOT NULL,"
     "  value integer NOT NULL,"
     "  rk bigint NOT NULL,"
     "  PRIMARY KEY (kind, period, name, account_id)) PARTITION BY LIST (kind);"
     "CREATE TABLE stats_total PARTITION OF stats FOR VALUES IN (0);"
     "CREATE TABLE stats_daily PARTITION OF stats FOR VALUES IN (1) PARTITION BY RANGE (period);"
     "CREATE TABLE stats_daily_default PARTITION OF stats_daily DEFAULT;"
     "CREATE TABLE stats_weekly PARTITION OF stats FOR VALUES IN (2) PARTITION BY RANGE (period);"
     "CREATE TABLE stats_weekly_default PARTITION OF stats_weekly DEFAULT;"
     "CREATE INDEX stats_board ON stats (kind, period, name, value, rk);"
     "CREATE INDEX stats_account ON stats (account_id);"
     // How many players of a board hold each value (level 0, key = the value), each range of 32
     // values (level 1, key = value >> 5) and of 1024 values (level 2, key = value >> 10): a
     // place is the sum over the level-2 ranges above, the level-1 ranges above within its own
     // level-2 range, the values above within its level-1 range, and the equal values reached
     // first; a few hundred rows whatever the board's size, never a walk over the players
     // ranked above. Counts are split over 8 shards by account so that uploads of players with
     // equal values do not queue on one row.
     "CREATE TABLE stat_hist ("
     "  kind smallint NOT NULL,"
     "  period integer NOT NULL,"
     "  name text NOT NULL,"
     "  level smallint NOT NULL,"
     "  key integer NOT NULL,"
     "  shard smallint NOT NULL,"
     "  n bigint NOT NULL,"
     "  PRIMARY KEY (kind, period, name, level, key, shard));"
     // Folds one upload into every board it feeds, in the caller's transaction. p_items:
     // [{"n": name, "v": value, "a": aggregation, "r": reset}], names sorted so that two uploads
     // lock rows in one order; the value counts are changed last, also in one order.
     "CREATE FUNCTION fold_statistics(p_account bigint, p_items jsonb, p_day integer, p_week integer)"
     " RETURNS void LANGUAGE plpgsql AS $fn$\n"
     "DECLARE\n"
     "  it record; tgt record; old_v integer; new_v integer;\n"
     "  d_kind smallint[] := '{}'; d_period integer[] := '{}'; d_name text[] := '{}';\n"
     "  d_value integer[] := '{}'; d_n integer[] := '{}';\n"
     "BEGIN\n"
     "  FOR it IN SELECT x->>'n' AS n, (x->>'v')::bigint AS v, (x->>'a')::integer AS a,\n"
     "                   (x->>'r')::integer AS r\n"
     "            FROM jsonb_array_elements(p_items) AS x ORDER BY 1 LOOP\n"
     "    FOR tgt IN SELECT t.k, t.p FROM (VALUES (0::smallint, 0), (1::smallint, p_day),\n"
     "                                            (2::smallint, p_week)) AS t (k, p)\n"
     "               WHERE it.r = 0 OR (it.r = 1 AND t.k = 1) OR (it.r = 2 AND t.k = 2) LOOP\n"
     "      SELECT s.value INTO old_v FROM stats s WHERE s.kind = tgt.k AND s.period = tgt.p\n"
     "        AND s.name = it.n AND s.account_id = p_account FOR UPDATE;\n"
     "      IF NOT FOUND THEN\n"
     "        new_v := least(greatest(it.v, -2147483648), 2147483647);\n"
     "        INSERT INTO stats (kind, period, name, account_id, value, rk)\n"
     "          VALUES (tgt.k, tgt.p, it.n, p_account, new_v, -nextval('stat_reached'))\n"
     "          ON CONFLICT DO NOTHING;\n"
     "        IF NOT FOUND THEN\n"
     "          RAISE EXCEPTION 'concurrent first write' USING ERRCODE = '40001';\n"
     "        END IF;\n"
     "        d_kind := d_kind || tgt.k; d_period := d_period || tgt.p; d_name := d_name || it.n;\n"
     "        d_value := d_value || new_v; d_n := d_n || 1;\n"
     "      ELSE\n"
     "        new_v := CASE it.a\n"
     "          WHEN 1 THEN least(greatest(old_v::bigint + it.v, -2147483648), 2147483647)\n"
     "          WHEN 2 THEN greatest(old_v::bigint, it.v)\n"
     "          ELSE least(greatest(it.v, -2147483648), 2147483647) END;\n"
     "        IF new_v <> old_v THEN\n"
     "          UPDATE stats SET value = new_v, rk = -nextval('stat_reached')\n"
     "            WHERE kind = tgt.k AND period = tgt.p AND name = it.n AND account_id = p_account;\n"
     "          d_kind := d_kind || tgt.k || tgt.k; d_period := d_period || tgt.p || tgt.p;\n"
     "          d_name := d_name || it.n || it.n; d_value := d_value || old_v || new_v;\n"
     "          d_n := d_n || -1 || 1;\n"
     "        END IF;\n"
     "      END IF;\n"
     "    END LOOP;\n"
     "  END LOOP;\n"
     "  INSERT INTO stat_hist (kind, period, name, level, key, shard, n)\n"
     "    SELECT u.k, u.p, u.nm, l.level, u.v >> (5 * l.level),\n"
     "           (p_account % 8)::smallint, sum(u.d)\n"
     "      FROM unnest(d_kind, d_period, d_name, d_value, d_n) AS u (k, p, nm, v, d)\n"
     "      CROSS JOIN (VALUES (0::smallint), (1::smallint), (2::smallint)) AS l (level)\n"
     "      GROUP BY 1, 2, 3, 4, 5, 6 HAVING sum(u.d) <> 0 ORDER BY 1, 2, 3, 4, 5, 6\n"
     "    ON CONFLICT (kind, period, name, level, key, shard) DO UPDATE SET n = stat_hist.n + excluded.n;\n"
     "END\n"
     "$fn$;"},
    {2, "saves checked and written in one statement",
     // p_set: {key: {"value": text, "version"?: n}}, p_remove: [{"key": k, "version"?: n}]. A
     // named version older than the stored one raises VA409 with {"key", "version"} as its
     // message; more keys than p_max_keys afterwards raises VA400. Either undoes the whole save.
     "CREATE FUNCTION save_data(p_account bigint, p_set jsonb, p_remove jsonb, p_max_keys integer)"
     " RETURNS jsonb LANGUAGE plpgsql AS $fn$\n"
     "DECLARE\n"
     "  k text; item jsonb; cur bigint; v bigint; n integer; result jsonb := '{}';\n"
     "BEGIN\n"
     "  PERFORM 1 FROM accounts WHERE id = p_account FOR UPDATE;\n"
     "  FOR k, item IN SELECT e.key, e.value FROM jsonb_each(p_set) AS e\n"
     "                UNION ALL SELECT r->>'key', r FROM jsonb_array_elements(p_remove) AS r LOOP\n"
     "    IF jsonb_typeof(item->'version') = 'number' THEN\n"
     "      SELECT d.version INTO cur FROM user_data d WHERE d.account_id = p_account AND d.key = k;\n"
     "      IF FOUND AND (item->>'version')::bigint < cur THEN\n"
     "        RAISE EXCEPTION USING ERRCODE = 'VA409',\n"
     "          MESSAGE = jsonb_build_object('key', k, 'version', cur)::text;\n"
     "      END IF;\n"
     "    END IF;\n"
     "  END LOOP;\n"
     "  FOR k, item IN SELECT e.key, e.value FROM jsonb_each(p_set) AS e ORDER BY 1 LOOP\n"
     "    INSERT INTO user_data (account_id, key, value, version) VALUES (p_account, k, item->>'value', 1)\n"
     "      ON CONFLICT (account_id, key) DO UPDATE SET value = excluded.value,\n"
     "        version = user_data.version + 1, updated_at = now() RETURNING version INTO v;\n"
     "    result := result || jsonb_build_object(k, v);\n"
     "  END LOOP;\n"
     "  DELETE FROM user_data WHERE account_id = p_account\n"
     "    AND key IN (SELECT r->>'key' FROM jsonb_array_elements(p_remove) AS r);\n"
     "  SELECT count(*) INTO n FROM user_data WHERE account_id = p_account;\n"
     "  IF n > p_max_keys THEN\n"
     "    RAISE EXCEPTION USING ERRCODE = 'VA400', MESSAGE = 'too many keys';\n"
     "  END IF;\n"
     "  RETURN result;\n"
     "END\n"
     "$fn$;"},
};

void prepareStatements(pqxx::connection& c) {
  c.prepare("session", "SELECT s.account_id FROM sessions s WHERE s.token_hash = $1 AND s.expires_at > now()");
  c.prepare("find_device", "UPDATE accounts SET last_login = now() WHERE device_hash = $1 RETURNING id, public_id");
  c.prepare("new_account",
            "INSERT INTO accounts (public_id, device_hash, country) VALUES ($1, $2, $3) "
            "ON CONFLICT DO NOTHING RETURNING id, public_id");
  c.prepare("new_session",
            "INSERT INTO sessions (token_hash, account_id, expires_at) "
            "VALUES ($1, $2, now() + make_interval(secs => $3))");
  c.prepare("data_all", "SELECT key, value, version FROM user_data WHERE account_id = $1 ORDER BY key");
  c.prepare("save", "SELECT save_data($1, $2::jsonb, $3::jsonb, $4)::text");
  c.prepare("set_name", "UPDATE accounts SET display_name = $2 WHERE id = $1");
  c.prepare("fold", "SELECT fold_statistics($1, $2::jsonb, $3, $4)");
  c.prepare("board_top",
            "SELECT account_id, value FROM stats WHERE kind = $1 AND period = $2 AND name = $3 "
            "ORDER BY value DESC, rk DESC LIMIT $4 OFFSET $5");
  c.prepare("board_bottom",
            "SELECT account_id, value FROM stats WHERE kind = $1 AND period = $2 AND name = $3 "
            "ORDER BY value ASC, rk ASC LIMIT $4");
  // The board's size, the player's value and rk, and the player's place (null without a value).
  c.prepare("board_mine",
            "SELECT t.total, m.value, m.rk, "
            "(SELECT COALESCE(sum(n), 0) FROM stat_hist WHERE kind = $1 AND period = $2 AND name = $3 "
            "AND level = 2 AND key > (m.value >> 10))::bigint + "
            "(SELECT COALESCE(sum(n), 0) FROM stat_hist WHERE kind = $1 AND period = $2 AND name = $3 "
            "AND level = 1 AND key > (m.value >> 5) AND key < (((m.value >> 10) + 1) << 5))::bigint + "
            "(SELECT COALESCE(sum(n), 0) FROM stat_hist WHERE kind = $1 AND period = $2 AND name = $3 "
            "AND level = 0 AND key > m.value AND key < (((m.value >> 5) + 1) << 5))::bigint + "
            "(SELECT count(*) FROM stats s WHERE s.kind = $1 AND s.period = $2 AND s.name = $3 "
            "AND s.value = m.value AND s.rk > m.rk)::bigint "
            "FROM (SELECT COALESCE(sum(n), 0)::bigint AS total FROM stat_hist WHERE kind = $1 AND period = $2 "
            "AND name = $3 AND level = 2) t LEFT JOIN (SELECT value, rk FROM stats WHERE kind = $1 AND period = $2 "
            "AND name = $3 AND account_id = $4) m ON true");
  c.prepare("board_above",
            "SELECT account_id, value FROM stats WHERE kind = $1 AND period = $2 AND name = $3 "
            "AND (value, rk) > ($4, $5) ORDER BY value ASC, rk ASC LIMIT $6");
  c.prepare("board_below",
            "SELECT account_id, value FROM stats WHERE kind = $1 AND period = $2 AND name = $3 "
            "AND (value, rk) < ($4, $5) ORDER BY value DESC, rk DESC LIMIT $6");
  c.prepare("profiles",
            "SELECT id, public_id, display_name, country, "
            "(EXTRACT(EPOCH FROM last_login) * 1000)::bigint FROM accounts WHERE id = ANY($1::bigint[])");
  c.prepare("profile_stats",
            "SELECT account_id, kind, name, value FROM stats WHERE kind = 0 AND period = 0 "
            "AND account_id = ANY($1::bigint[]) UNION ALL "
            "SELECT account_id, kind, name, value FROM stats WHERE kind = 1 AND period = $2 "
            "AND account_id = ANY($1::bigint[]) UNION ALL "
            "SELECT account_id, kind, name, value FROM stats WHERE kind = 2 AND period = $3 "
            "AND account_id = ANY($1::bigint[])");
  c.prepare("health", "SELECT 1");
}

}  // namespace

// =================================================================================================
// pool
// =================================================================================================

Database::Database(Options options) : options_(std::move(options)) {}
Database::~Database() = default;

Database::Lease::Lease(Database* owner, std::unique_ptr<pqxx::connection> c) : owner_(owner), conn_(std::move(c)) {}
Database::Lease::Lease(Lease&& o) noexcept
    : owner_(std::exchange(o.owner_, nullptr)), conn_(std::move(o.conn_)), broken_(o.broken_) {}
Database::Lease::~Lease() {
  if (owner_ && conn_) owner_->giveBack(std::move(conn_), broken_ || !conn_->is_open());
}

std::unique_ptr<pqxx::connection> Database::connect() {
  try {
    auto c = std::make_unique<pqxx::connection>(options_.url);
    {
      pqxx::nontransaction setup(*c);
      setup.exec("SET statement_timeout = " + std::to_string(options_.statementTimeoutMs));
    }
    prepareStatements(*c);
    return c;
  } catch (const std::exception&) {
    // libpq's message may quote the connection string's parts: it stays out of the log.
    LogLine(LogLevel::Warning, "database_connect_failed");
    return nullptr;
  }
}

Database::Lease Database::Acquire() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.acquireTimeoutMs);
  std::unique_lock<std::mutex> lock(lock_);
  for (;;) {
    if (!idle_.empty()) {
      std::unique_ptr<pqxx::connection> c = std::move(idle_.back());
      idle_.pop_back();
      return Lease(this, std::move(c));
    }
    if (open_ < options_.poolSize) {
      ++open_;
      lock.unlock();
      std::unique_ptr<pqxx::connection> c = connect();
      if (c) return Lease(this, std::move(c));
      lock.lock();
      --open_;
      freed_.notify_one();
      throw DatabaseUnavailable("cannot connect to the database");
    }
    if (freed_.wait_until(lock, deadline) == std::cv_status::timeout && idle_.empty() && open_ >= options_.poolSize)
      throw DatabaseUnavailable("no database connection free in time");
  }
}

void Database::giveBack(std::unique_ptr<pqxx::connection> c, bool broken) {
  const std::lock_guard<std::mutex> lock(lock_);
  if (broken) {
    // The idle ones most likely lost the same server: drop them too rather than fail a request each.
    open_ -= 1 + static_cast<int>(idle_.size());
    idle_.clear();
    c.reset();
  } else {
    idle_.push_back(std::move(c));
  }
  freed_.notify_one();
}

// =================================================================================================
// upkeep
// =================================================================================================

int Database::Migrate() {
  Lease lease = Acquire();
  pqxx::connection& c = *lease;
  {
    pqxx::work w(c);
    w.exec(
        "CREATE TABLE IF NOT EXISTS schema_migrations (version integer PRIMARY KEY, description text NOT NULL,"
        " applied_at timestamptz NOT NULL DEFAULT now())");
    w.commit();
  }
  int version = 0;
  for (const Migration& m : migrations) {
    pqxx::work w(c);
    // Held to the end of this transaction: a second server waits, then sees the migration done.
    w.exec("SELECT pg_advisory_xact_lock(7301)");
    const pqxx::result done = w.exec_params("SELECT 1 FROM schema_migrations WHERE version = $1", m.version);
    if (done.empty()) {
      w.exec(m.sql);
      w.exec_params("INSERT INTO schema_migrations (version, description) VALUES ($1, $2)", m.version, m.description);
      LogLine(LogLevel::Info, "migration_applied", {{"version", static_cast<long long>(m.version)}});
    }
    w.commit();
    version = m.version;
  }
  MaintainPartitions();
  return version;
}

int UtcDayOf(long long unixSeconds) {
  long long day = unixSeconds / 86400;
  if (unixSeconds % 86400 < 0) --day;
  return static_cast<int>(day);
}

int IsoWeekOfDay(int utcDay) {
  // 1970-01-01 was a Thursday: three days after a Monday.
  const int shifted = utcDay + 3;
  return shifted >= 0 ? shifted / 7 : -((-shifted + 6) / 7);
}

void Database::MaintainPartitions() {
  const int today = UtcDayOf(static_cast<long long>(std::time(nullptr)));
  const int week = IsoWeekOfDay(today);
  Lease lease = Acquire();
  pqxx::connection& c = *lease;
  const auto ensure = [&](const char* parent, int period) {
    const std::string name = std::string(parent) + "_" + std::to_string(period);
    try {
      pqxx::work w(c);
      // Names and bounds are numbers made here, never client text.
      w.exec("CREATE TABLE IF NOT EXISTS " + name + " PARTITION OF " + parent + " FOR VALUES FROM (" +
             std::to_string(period) + ") TO (" + std::to_string(period + 1) + ")");
      w.commit();
    } catch (const pqxx::sql_error& e) {
      // Rows of that period already sit in the default partition: they stay there, still counted.
      LogLine(LogLevel::Warning, "partition_not_made", {{"table", name}, {"sqlstate", e.sqlstate()}});
    }
  };
  for (int d = today - 1; d <= today + 2; ++d) ensure("stats_daily", d);
  for (int k = week - 1; k <= week + 1; ++k) ensure("stats_weekly", k);

  pqxx::work w(c);
  const pqxx::result old = w.exec_params(
      "SELECT c.relname FROM pg_inherits i JOIN pg_class c ON c.oid = i.inhrelid "
      "JOIN pg_class p ON p.oid = i.inhparent WHERE p.relname = ANY('{stats_daily,stats_weekly}'::text[]) "
      "AND c.relname ~ '_[0-9]+$' AND ((p.relname = 'stats_daily' AND "
      "substring(c.relname from '_([0-9]+)$')::integer < $1) OR (p.relname = 'stats_weekly' AND "
      "substring(c.relname from '_([0-9]+)$')::integer < $2))",
      today - DailyPartitionsKept, week - WeeklyPartitionsKept);
  for (const auto& row : old) {
    const std::string table = row[0].as<std::string>();
    w.exec("DROP TABLE IF EXISTS " + w.quote_name(table));
    LogLine(LogLevel::Info, "partition_dropped", {{"table", table}});
  }
  w.exec("DELETE FROM sessions WHERE expires_at < now() - interval '1 day'");
  w.exec_params("DELETE FROM stat_hist WHERE (kind = 1 AND period < $1) OR (kind = 2 AND period < $2)",
                today - DailyPartitionsKept, week - WeeklyPartitionsKept);
  w.commit();
}

}  // namespace volley::server
