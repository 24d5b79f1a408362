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
    {3, "a player's board rows found by account first",
     // With the account last in the key, the generic plans of fold_statistics and board_mine
     // looked a player's row up through the board index (kind, period, name, value, rk) and
     // walked a million-row board (over 1 000 pages a lookup). Account first, the key is the
     // only index that fits an account's row, and it serves a profile's statistics too.
     "ALTER TABLE stats DROP CONSTRAINT stats_pkey;"
     "ALTER TABLE stats ADD PRIMARY KEY (account_id, kind, period, name);"
     "DROP INDEX stats_account;"},
    {4, "uploads folded and boards read in a few set-wise statements",
     // The first fold ran two statements per board row, each planned afresh for the partitions
     // (a third of the database's time went to planning); a board view took eight round trips.
     // Now an upload is four statements on generic plans, and a board page or a player's
     // neighbourhood one call. Board functions are STABLE: every query in them reads the
     // snapshot of the call, so a place, the board's size and the neighbours agree.
     R"sql(
CREATE OR REPLACE FUNCTION fold_statistics(p_account bigint, p_items jsonb, p_day integer, p_week integer)
 RETURNS void LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $fn$
DECLARE
  o_kind smallint[] := '{}'; o_name text[] := '{}'; o_value integer[] := '{}';
  u_kind smallint[]; u_period integer[]; u_name text[]; u_old integer[]; u_new integer[];
  i_kind smallint[]; i_period integer[]; i_name text[]; i_new integer[];
  made integer;
  cur record;
BEGIN
  -- The player's rows of the current boards, locked in key order (a second upload of the same
  -- player waits here; nobody else ever locks them).
  FOR cur IN SELECT s.kind, s.name, s.value FROM stats s WHERE s.account_id = p_account
               AND ((s.kind = 0 AND s.period = 0) OR (s.kind = 1 AND s.period = p_day)
                    OR (s.kind = 2 AND s.period = p_week))
             ORDER BY s.kind, s.name FOR UPDATE LOOP
    o_kind := o_kind || cur.kind; o_name := o_name || cur.name; o_value := o_value || cur.value;
  END LOOP;
  -- Repeated names fold into one value first (sum, max or the last one, as in order).
  WITH items AS (
    SELECT x->>'n' AS nm, (x->>'a')::integer AS a, (x->>'r')::integer AS r,
           CASE (x->>'a')::integer WHEN 1 THEN sum((x->>'v')::bigint)
                                   WHEN 2 THEN max((x->>'v')::bigint)
                                   ELSE (array_agg((x->>'v')::bigint ORDER BY e.o DESC))[1] END AS v
      FROM jsonb_array_elements(p_items) WITH ORDINALITY AS e (x, o) GROUP BY 1, 2, 3),
  targets AS (
    SELECT t.k, t.p, i.nm, i.v, i.a, c.v AS old_v
      FROM items i
      CROSS JOIN (VALUES (0::smallint, 0), (1::smallint, p_day), (2::smallint, p_week)) AS t (k, p)
      LEFT JOIN unnest(o_kind, o_name, o_value) AS c (k, nm, v) ON c.k = t.k AND c.nm = i.nm
     WHERE i.r = 0 OR (i.r = 1 AND t.k = 1) OR (i.r = 2 AND t.k = 2)),
  folded AS (
    SELECT k, p, nm, old_v, least(greatest(CASE
             WHEN old_v IS NULL THEN v
             WHEN a = 1 THEN old_v::bigint + v
             WHEN a = 2 THEN greatest(old_v::bigint, v)
             ELSE v END, -2147483648), 2147483647)::integer AS new_v
      FROM targets)
  SELECT array_agg(k ORDER BY k, nm) FILTER (WHERE old_v IS NOT NULL AND new_v <> old_v),
         array_agg(p ORDER BY k, nm) FILTER (WHERE old_v IS NOT NULL AND new_v <> old_v),
         array_agg(nm ORDER BY k, nm) FILTER (WHERE old_v IS NOT NULL AND new_v <> old_v),
         array_agg(old_v ORDER BY k, nm) FILTER (WHERE old_v IS NOT NULL AND new_v <> old_v),
         array_agg(new_v ORDER BY k, nm) FILTER (WHERE old_v IS NOT NULL AND new_v <> old_v),
         array_agg(k ORDER BY k, nm) FILTER (WHERE old_v IS NULL),
         array_agg(p ORDER BY k, nm) FILTER (WHERE old_v IS NULL),
         array_agg(nm ORDER BY k, nm) FILTER (WHERE old_v IS NULL),
         array_agg(new_v ORDER BY k, nm) FILTER (WHERE old_v IS NULL)
    INTO u_kind, u_period, u_name, u_old, u_new, i_kind, i_period, i_name, i_new
    FROM folded;
  IF u_kind IS NOT NULL THEN
    UPDATE stats s SET value = c.v, rk = -nextval('stat_reached')
      FROM unnest(u_kind, u_period, u_name, u_new) AS c (k, p, nm, v)
     WHERE s.account_id = p_account AND s.kind = c.k AND s.period = c.p AND s.name = c.nm;
  END IF;
  IF i_kind IS NOT NULL THEN
    INSERT INTO stats (kind, period, name, account_id, value, rk)
      SELECT c.k, c.p, c.nm, p_account, c.v, -nextval('stat_reached')
        FROM unnest(i_kind, i_period, i_name, i_new) WITH ORDINALITY AS c (k, p, nm, v, o) ORDER BY c.o
      ON CONFLICT DO NOTHING;
    GET DIAGNOSTICS made = ROW_COUNT;
    IF made <> cardinality(i_kind) THEN
      -- The same player's other upload made the row first: the request is tried again.
      RAISE EXCEPTION 'concurrent first write' USING ERRCODE = '40001';
    END IF;
  END IF;
  -- The value counts last, in key order: uploads of different players never deadlock on them.
  INSERT INTO stat_hist (kind, period, name, level, key, shard, n)
    SELECT d.k, d.p, d.nm, l.level, d.v >> (5 * l.level), (p_account % 8)::smallint, sum(d.n)
      FROM (SELECT x.*, -1 AS n FROM unnest(u_kind, u_period, u_name, u_old) AS x (k, p, nm, v)
            UNION ALL SELECT x.*, 1 FROM unnest(u_kind, u_period, u_name, u_new) AS x (k, p, nm, v)
            UNION ALL SELECT x.*, 1 FROM unnest(i_kind, i_period, i_name, i_new) AS x (k, p, nm, v)) AS d
      CROSS JOIN generate_series(0, 6) AS l (level)
     GROUP BY 1, 2, 3, 4, 5, 6 HAVING sum(d.n) <> 0 ORDER BY 1, 2, 3, 4, 5, 6
  ON CONFLICT (kind, period, name, level, key, shard) DO UPDATE SET n = stat_hist.n + excluded.n;
END
$fn$;

-- The entries of a board page: players in order from place p_first, with their profiles and the
-- values of their current boards as [kind, name, value].
CREATE FUNCTION board_entries(p_ids bigint[], p_values integer[], p_first bigint, p_day integer, p_week integer)
 RETURNS TABLE (place bigint, account bigint, value integer, public_id text, display_name text, country text,
                last_login_ms bigint, statistics jsonb)
 LANGUAGE sql STABLE AS $fn$
  SELECT p_first + u.o - 1, u.a, u.v, COALESCE(acc.public_id, ''), COALESCE(acc.display_name, ''),
         COALESCE(acc.country, ''), COALESCE((EXTRACT(EPOCH FROM acc.last_login) * 1000)::bigint, 0),
         (SELECT COALESCE(jsonb_agg(jsonb_build_array(x.kind, x.name, x.value)), '[]'::jsonb) FROM (
            SELECT s.kind, s.name, s.value FROM stats s WHERE s.account_id = u.a AND s.kind = 0 AND s.period = 0
            UNION ALL SELECT s.kind, s.name, s.value FROM stats s WHERE s.account_id = u.a AND s.kind = 1 AND s.period = p_day
            UNION ALL SELECT s.kind, s.name, s.value FROM stats s WHERE s.account_id = u.a AND s.kind = 2 AND s.period = p_week) x)
    FROM unnest(p_ids, p_values) WITH ORDINALITY AS u (a, v, o)
    LEFT JOIN accounts acc ON acc.id = u.a
   ORDER BY u.o
$fn$;

CREATE FUNCTION board_page(p_kind smallint, p_period integer, p_name text, p_count integer, p_start bigint,
                           p_day integer, p_week integer)
 RETURNS TABLE (place bigint, account bigint, value integer, public_id text, display_name text, country text,
                last_login_ms bigint, statistics jsonb)
 LANGUAGE plpgsql STABLE SET plan_cache_mode = force_generic_plan AS $fn$
DECLARE
  ids bigint[]; vals integer[];
BEGIN
  SELECT array_agg(q.account_id ORDER BY q.value DESC, q.rk DESC), array_agg(q.value ORDER BY q.value DESC, q.rk DESC)
    INTO ids, vals
    FROM (SELECT s.account_id, s.value, s.rk FROM stats s WHERE s.kind = p_kind AND s.period = p_period
             AND s.name = p_name ORDER BY s.value DESC, s.rk DESC LIMIT p_count OFFSET p_start) q;
  RETURN QUERY SELECT * FROM board_entries(COALESCE(ids, '{}'), COALESCE(vals, '{}'), p_start, p_day, p_week);
END
$fn$;

-- A window of p_window entries around the player (the player included), kept on the board. A
-- player's place is read from the value counts (see stat_hist), never by counting the players
-- above. A player without a value stands last with 0, after everyone who has one.
CREATE FUNCTION board_around(p_kind smallint, p_period integer, p_name text, p_account bigint, p_window integer,
                             p_day integer, p_week integer)
 RETURNS TABLE (place bigint, account bigint, value integer, public_id text, display_name text, country text,
                last_login_ms bigint, statistics jsonb)
 LANGUAGE plpgsql STABLE SET plan_cache_mode = force_generic_plan AS $fn$
DECLARE
  total bigint; mv integer; mrk bigint; mine bigint; first bigint; above bigint; below bigint;
  equal bigint; later bigint;
  ids bigint[]; vals integer[]; ids2 bigint[]; vals2 integer[];
BEGIN
  SELECT COALESCE(sum(h.n), 0) INTO total FROM stat_hist h
   WHERE h.kind = p_kind AND h.period = p_period AND h.name = p_name AND h.level = 6;
  SELECT s.value, s.rk INTO mv, mrk FROM stats s
   WHERE s.account_id = p_account AND s.kind = p_kind AND s.period = p_period AND s.name = p_name;
  IF NOT FOUND THEN
    first := greatest(0, total - (p_window - 1));
    SELECT array_agg(q.account_id ORDER BY q.value DESC, q.rk DESC), array_agg(q.value ORDER BY q.value DESC, q.rk DESC)
      INTO ids, vals
      FROM (SELECT s.account_id, s.value, s.rk FROM stats s WHERE s.kind = p_kind AND s.period = p_period
               AND s.name = p_name ORDER BY s.value ASC, s.rk ASC LIMIT total - first) q;
    ids := COALESCE(ids, '{}') || p_account;
    vals := COALESCE(vals, '{}') || 0;
  ELSE
    -- Per level, the ranges above the player's within the player's range of the next level
    -- (the top level: all above). Bounds in bigint: the range past the biggest value is 2^31.
    SELECT (SELECT COALESCE(sum(h.n), 0) FROM generate_series(0, 6) AS l (lv)
              JOIN stat_hist h ON h.kind = p_kind AND h.period = p_period AND h.name = p_name AND h.level = l.lv
               AND h.key > (mv >> (5 * l.lv))
               AND h.key < CASE WHEN l.lv = 6 THEN 2147483648
                                ELSE ((mv::bigint >> (5 * (l.lv + 1))) + 1) << 5 END),
           (SELECT COALESCE(sum(h.n), 0) FROM stat_hist h WHERE h.kind = p_kind AND h.period = p_period
              AND h.name = p_name AND h.level = 0 AND h.key = mv)
      INTO mine, equal;
    -- Equal values rank by who reached them first. Boards of small numbers hold tens of thousands
    -- of players on one value, so the shorter side is counted: those who reached it later (few,
    -- for the players who just got there), else those who reached it first.
    SELECT count(*) INTO later FROM (SELECT 1 FROM stats s WHERE s.kind = p_kind AND s.period = p_period
              AND s.name = p_name AND s.value = mv AND s.rk < mrk LIMIT 2000) q;
    IF later < 2000 THEN
      mine := mine + equal - 1 - later;
    ELSE
      mine := mine + (SELECT count(*) FROM stats s WHERE s.kind = p_kind AND s.period = p_period
                        AND s.name = p_name AND s.value = mv AND s.rk > mrk);
    END IF;
    first := greatest(0, mine - (p_window - 1) / 2);
    IF first + p_window > total THEN first := greatest(0, total - p_window); END IF;
    above := mine - first;
    below := least(p_window - above - 1, total - mine - 1);
    IF above > 0 THEN
      SELECT array_agg(q.account_id ORDER BY q.value DESC, q.rk DESC), array_agg(q.value ORDER BY q.value DESC, q.rk DESC)
        INTO ids, vals
        FROM (SELECT s.account_id, s.value, s.rk FROM stats s WHERE s.kind = p_kind AND s.period = p_period
                 AND s.name = p_name AND (s.value, s.rk) > (mv, mrk) ORDER BY s.value ASC, s.rk ASC LIMIT above) q;
    END IF;
    ids := COALESCE(ids, '{}') || p_account;
    vals := COALESCE(vals, '{}') || mv;
    IF below > 0 THEN
      SELECT array_agg(q.account_id ORDER BY q.value DESC, q.rk DESC), array_agg(q.value ORDER BY q.value DESC, q.rk DESC)
        INTO ids2, vals2
        FROM (SELECT s.account_id, s.value, s.rk FROM stats s WHERE s.kind = p_kind AND s.period = p_period
                 AND s.name = p_name AND (s.value, s.rk) < (mv, mrk) ORDER BY s.value DESC, s.rk DESC LIMIT below) q;
      ids := ids || COALESCE(ids2, '{}');
      vals := vals || COALESCE(vals2, '{}');
    END IF;
  END IF;
  RETURN QUERY SELECT * FROM board_entries(ids, vals, first, p_day, p_week);
END
$fn$;
)sql"},
    {5, "a removed key keeps its version as a tombstone",
     // Deleting the row forgot the key's version, so a device still holding an older version
     // could write over another device's removal. A removed key is now a row without a value
     // whose version goes on counting; the 409 check sees it like any other. Tombstones do not
     // count towards the key limit; the oldest beyond as many as that limit are forgotten.
     R"sql(
ALTER TABLE user_data ALTER COLUMN value DROP NOT NULL;
CREATE OR REPLACE FUNCTION save_data(p_account bigint, p_set jsonb, p_remove jsonb, p_max_keys integer)
 RETURNS jsonb LANGUAGE plpgsql AS $fn$
DECLARE
  k text; item jsonb; cur bigint; v bigint; n integer; result jsonb := '{}';
BEGIN
  PERFORM 1 FROM accounts WHERE id = p_account FOR UPDATE;
  FOR k, item IN SELECT e.key, e.value FROM jsonb_each(p_set) AS e
                UNION ALL SELECT r->>'key', r FROM jsonb_array_elements(p_remove) AS r LOOP
    IF jsonb_typeof(item->'version') = 'number' THEN
      SELECT d.version INTO cur FROM user_data d WHERE d.account_id = p_account AND d.key = k;
      IF FOUND AND (item->>'version')::bigint < cur THEN
        RAISE EXCEPTION USING ERRCODE = 'VA409',
          MESSAGE = jsonb_build_object('key', k, 'version', cur)::text;
      END IF;
    END IF;
  END LOOP;
  FOR k, item IN SELECT e.key, e.value FROM jsonb_each(p_set) AS e ORDER BY 1 LOOP
    INSERT INTO user_data (account_id, key, value, version) VALUES (p_account, k, item->>'value', 1)
      ON CONFLICT (account_id, key) DO UPDATE SET value = excluded.value,
        version = user_data.version + 1, updated_at = now() RETURNING version INTO v;
    result := result || jsonb_build_object(k, v);
  END LOOP;
  IF jsonb_array_length(p_remove) > 0 THEN
    FOR k, v IN UPDATE user_data SET value = NULL, version = version + 1, updated_at = now()
                 WHERE account_id = p_account AND value IS NOT NULL
                   AND key IN (SELECT r->>'key' FROM jsonb_array_elements(p_remove) AS r)
                RETURNING key, version LOOP
      result := result || jsonb_build_object(k, v);
    END LOOP;
    DELETE FROM user_data WHERE account_id = p_account AND key IN (
      SELECT d.key FROM user_data d WHERE d.account_id = p_account AND d.value IS NULL
       ORDER BY d.updated_at DESC, d.key OFFSET p_max_keys);
  END IF;
  SELECT count(*) INTO n FROM user_data WHERE account_id = p_account AND value IS NOT NULL;
  IF n > p_max_keys THEN
    RAISE EXCEPTION USING ERRCODE = 'VA400', MESSAGE = 'too many keys';
  END IF;
  RETURN result;
END
$fn$;
)sql"},
    {6, "value counts leave room on their pages",
     // Every upload rewrites a few count rows. Full pages sent each new row version elsewhere, so
     // a place, which sums a few hundred neighbouring rows, read one page per row; with room left
     // the new version stays on its page (a HOT update) and neighbours stay together.
     "ALTER TABLE stat_hist SET (fillfactor = 50);"
     "CLUSTER stat_hist USING stat_hist_pkey;"},
    {7, "value counts in seven levels",
     // With three levels the top one held a row per 1 024 values, and a place summed every one
     // above: a board of scores in the millions meant thousands of rows a place. Seven levels of
     // 32 cover every integer value with at most 31 ranges a level. The upper levels are made
     // from the exact counts.
     "INSERT INTO stat_hist (kind, period, name, level, key, shard, n)"
     " SELECT h.kind, h.period, h.name, l.level, h.key >> (5 * l.level), h.shard, sum(h.n)"
     "   FROM stat_hist h CROSS JOIN generate_series(3, 6) AS l (level) WHERE h.level = 0"
     "  GROUP BY 1, 2, 3, 4, 5, 6 HAVING sum(h.n) <> 0"
     " ON CONFLICT DO NOTHING;"},
    {8, "each pooled connection writes its own value-count shard",
     // Sharding the counts by account still let two uploads in flight meet on a row (players
     // crossing the same values, the same shard) and queue behind each other's commit flush:
     // about a tenth of the busy database sessions waited on a row lock at 1 500 requests a
     // second. A place sums every shard of a range, so which shard a +1 or -1 lands in does not
     // matter; a shard per pooled connection means no two transactions in flight share a row.
     R"sql(
CREATE OR REPLACE FUNCTION fold_statistics(p_account bigint, p_items jsonb, p_day integer, p_week integer)
 RETURNS void LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan AS $fn$
DECLARE
  o_kind smallint[] := '{}'; o_name text[] := '{}'; o_value integer[] := '{}';
  u_kind smallint[]; u_period integer[]; u_name text[]; u_old integer[]; u_new integer[];
  i_kind smallint[]; i_period integer[]; i_name text[]; i_new integer[];
  made integer;
  -- The pool gives each of its connections its own count shard, so two uploads in flight never
  -- wait on each other's count rows; a connection without one shards by account.
  my_shard smallint := COALESCE(NULLIF(current_setting('volley.count_shard', true), '')::smallint,
                                (p_account % 8)::smallint);
  cur record;
BEGIN
  -- The player's rows of the current boards, locked in key order (a second upload of the same
  -- player waits here; nobody else ever locks them).
  FOR cur IN SELECT s.kind, s.name, s.value FROM stats s WHERE s.account_id = p_account
               AND ((s.kind = 0 AND s.period = 0) OR (s.kind = 1 AND s.period = p_day)
                    OR (s.kind = 2 AND s.period = p_week))
             ORDER BY s.kind, s.name FOR UPDATE LOOP
    o_kind := o_kind || cur.kind; o_name := o_name || cur.name; o_value := o_value || cur.value;
  END LOOP;
  -- Repeated names fold into one value first (sum, max or the last one, as in order).
  WITH items AS (
    SELECT x->>'n' AS nm, (x->>'a')::integer AS a, (x->>'r')::integer AS r,
           CASE (x->>'a')::integer WHEN 1 THEN sum((x->>'v')::bigint)
                                   WHEN 2 THEN max((x->>'v')::bigint)
                                   ELSE (array_agg((x->>'v')::bigint ORDER BY e.o DESC))[1] END AS v
      FROM jsonb_array_elements(p_items) WITH ORDINALITY AS e (x, o) GROUP BY 1, 2, 3),
  targets AS (
    SELECT t.k, t.p, i.nm, i.v, i.a, c.v AS old_v
      FROM items i
      CROSS JOIN (VALUES (0::smallint, 0), (1::smallint, p_day), (2::smallint, p_week)) AS t (k, p)
      LEFT JOIN unnest(o_kind, o_name, o_value) AS c (k, nm, v) ON c.k = t.k AND c.nm = i.nm
     WHERE i.r = 0 OR (i.r = 1 AND t.k = 1) OR (i.r = 2 AND t.k = 2)),
  folded AS (
    SELECT k, p, nm, old_v, least(greatest(CASE
             WHEN old_v IS NULL THEN v
             WHEN a = 1 THEN old_v::bigint + v
             WHEN a = 2 THEN greatest(old_v::bigint, v)
             ELSE v END, -2147483648), 2147483647)::integer AS new_v
      FROM targets)
  SELECT array_agg(k ORDER BY k, nm) FILTER (WHERE old_v IS NOT NULL AND new_v <> old_v),
         array_agg(p ORDER BY k, nm) FILTER (WHERE old_v IS NOT NULL AND new_v <> old_v),
         array_agg(nm ORDER BY k, nm) FILTER (WHERE old_v IS NOT NULL AND new_v <> old_v),
         array_agg(old_v ORDER BY k, nm) FILTER (WHERE old_v IS NOT NULL AND new_v <> old_v),
         array_agg(new_v ORDER BY k, nm) FILTER (WHERE old_v IS NOT NULL AND new_v <> old_v),
         array_agg(k ORDER BY k, nm) FILTER (WHERE old_v IS NULL),
         array_agg(p ORDER BY k, nm) FILTER (WHERE old_v IS NULL),
         array_agg(nm ORDER BY k, nm) FILTER (WHERE old_v IS NULL),
         array_agg(new_v ORDER BY k, nm) FILTER (WHERE old_v IS NULL)
    INTO u_kind, u_period, u_name, u_old, u_new, i_kind, i_period, i_name, i_new
    FROM folded;
  IF u_kind IS NOT NULL THEN
    UPDATE stats s SET value = c.v, rk = -nextval('stat_reached')
      FROM unnest(u_kind, u_period, u_name, u_new) AS c (k, p, nm, v)
     WHERE s.account_id = p_account AND s.kind = c.k AND s.period = c.p AND s.name = c.nm;
  END IF;
  IF i_kind IS NOT NULL THEN
    INSERT INTO stats (kind, period, name, account_id, value, rk)
      SELECT c.k, c.p, c.nm, p_account, c.v, -nextval('stat_reached')
        FROM unnest(i_kind, i_period, i_name, i_new) WITH ORDINALITY AS c (k, p, nm, v, o) ORDER BY c.o
      ON CONFLICT DO NOTHING;
    GET DIAGNOSTICS made = ROW_COUNT;
    IF made <> cardinality(i_kind) THEN
      -- The same player's other upload made the row first: the request is tried again.
      RAISE EXCEPTION 'concurrent first write' USING ERRCODE = '40001';
    END IF;
  END IF;
  -- The value counts last, in key order: uploads of different players never deadlock on them.
  INSERT INTO stat_hist (kind, period, name, level, key, shard, n)
    SELECT d.k, d.p, d.nm, l.level, d.v >> (5 * l.level), my_shard, sum(d.n)
      FROM (SELECT x.*, -1 AS n FROM unnest(u_kind, u_period, u_name, u_old) AS x (k, p, nm, v)
            UNION ALL SELECT x.*, 1 FROM unnest(u_kind, u_period, u_name, u_new) AS x (k, p, nm, v)
            UNION ALL SELECT x.*, 1 FROM unnest(i_kind, i_period, i_name, i_new) AS x (k, p, nm, v)) AS d
      CROSS JOIN generate_series(0, 6) AS l (level)
     GROUP BY 1, 2, 3, 4, 5, 6 HAVING sum(d.n) <> 0 ORDER BY 1, 2, 3, 4, 5, 6
  ON CONFLICT (kind, period, name, level, key, shard) DO UPDATE SET n = stat_hist.n + excluded.n;
END
$fn$;
)sql"},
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
  c.prepare("data_all",
            "SELECT key, value, version FROM user_data WHERE account_id = $1 AND value IS NOT NULL ORDER BY key");
  c.prepare("save", "SELECT save_data($1, $2::jsonb, $3::jsonb, $4)::text");
  c.prepare("set_name", "UPDATE accounts SET display_name = $2 WHERE id = $1");
  c.prepare("fold", "SELECT fold_statistics($1, $2::jsonb, $3, $4)");
  // Both answer (place, account, value, public id, name, country, last login ms, [[kind, name, value]]).
  c.prepare("board_page", "SELECT * FROM board_page($1::smallint, $2, $3, $4, $5, $6, $7)");
  c.prepare("board_around", "SELECT * FROM board_around($1::smallint, $2, $3, $4, $5, $6, $7)");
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

std::unique_ptr<pqxx::connection> Database::connect(int slot) {
  try {
    auto c = std::make_unique<pqxx::connection>(options_.url);
    {
      pqxx::nontransaction setup(*c);
      setup.exec("SET statement_timeout = " + std::to_string(options_.statementTimeoutMs));
      setup.exec("SET volley.count_shard = " + std::to_string(slot % CountShards));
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
      const int slot = takeSlot();
      lock.unlock();
      std::unique_ptr<pqxx::connection> c = connect(slot);
      lock.lock();
      if (c) {
        slotOf_[c.get()] = slot;
        return Lease(this, std::move(c));
      }
      slotUsed_[static_cast<size_t>(slot)] = false;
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
    dropConnection(c.get());
    for (const auto& idle : idle_) dropConnection(idle.get());
    idle_.clear();
    c.reset();
  } else {
    idle_.push_back(std::move(c));
  }
  freed_.notify_one();
}

int Database::takeSlot() {
  for (size_t i = 0; i < slotUsed_.size(); ++i)
    if (!slotUsed_[i]) {
      slotUsed_[i] = true;
      return static_cast<int>(i);
    }
  slotUsed_.push_back(true);
  return static_cast<int>(slotUsed_.size() - 1);
}

void Database::dropConnection(const pqxx::connection* c) {
  const auto it = slotOf_.find(c);
  if (it == slotOf_.end()) return;
  slotUsed_[static_cast<size_t>(it->second)] = false;
  slotOf_.erase(it);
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

  // Past periods leave the boards: no request reads them, and a statement planned once for many
  // calls (as the board functions are) locks every attached partition on each call, so a month
  // of attached days cost a third of the throughput. Detached, they stay as tables until dropped.
  // Detaching locks the parent briefly; it waits for no more than a moment and tries again at
  // the next upkeep.
  const pqxx::result past = pqxx::nontransaction(c).exec_params(
      "SELECT p.relname, c.relname FROM pg_inherits i JOIN pg_class c ON c.oid = i.inhrelid "
      "JOIN pg_class p ON p.oid = i.inhparent WHERE c.relname ~ '^stats_(daily|weekly)_[0-9]+$' AND "
      "((p.relname = 'stats_daily' AND substring(c.relname from '_([0-9]+)$')::integer < $1) OR "
      "(p.relname = 'stats_weekly' AND substring(c.relname from '_([0-9]+)$')::integer < $2))",
      today - 1, week - 1);
  for (const auto& row : past) {
    const std::string parent = row[0].as<std::string>(), table = row[1].as<std::string>();
    try {
      pqxx::work w(c);
      w.exec("SET LOCAL lock_timeout = '500ms'");
      w.exec("ALTER TABLE " + w.quote_name(parent) + " DETACH PARTITION " + w.quote_name(table));
      w.commit();
      LogLine(LogLevel::Info, "partition_detached", {{"table", table}});
    } catch (const pqxx::sql_error& e) {
      LogLine(LogLevel::Warning, "partition_not_detached", {{"table", table}, {"sqlstate", e.sqlstate()}});
    }
  }

  pqxx::work w(c);
  // Attached or not, by name: the tables of periods past keeping.
  const pqxx::result old = w.exec_params(
      "SELECT relname FROM pg_class WHERE relkind IN ('r', 'p') AND ("
      "(relname ~ '^stats_daily_[0-9]+$' AND substring(relname from '_([0-9]+)$')::integer < $1) OR "
      "(relname ~ '^stats_weekly_[0-9]+$' AND substring(relname from '_([0-9]+)$')::integer < $2))",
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
