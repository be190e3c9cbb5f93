-- The share tables' read policies asked, for every row, whether the caller
-- belongs to that row's stream: a read without a filter ran that question
-- over every account's rows. They now take the caller's own streams once,
-- as an array the planner looks up through each table's (stream_id, …)
-- index, so what a read costs is what the caller's own streams hold.

-- The streams the caller reads now: those it is a current member of, not
-- stopped, and the streams inside those groups (four levels down at most),
-- as a member's role reaches them. And those it owns, not stopped.
CREATE FUNCTION orvane_readable_streams() RETURNS text[]
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp COST 100000
  AS $$
    WITH RECURSIVE readable AS (
      SELECT s.stream_id, 0 AS depth FROM orvane_stream_members m
      JOIN orvane_streams s ON s.stream_id = m.stream_id AND s.stopped_at IS NULL
      WHERE m.user_id = orvane_uid() AND m.removed_at IS NULL AND (m.access_until IS NULL OR m.access_until > now())
      UNION ALL
      SELECT c.stream_id, r.depth + 1 FROM readable r
      JOIN orvane_streams c ON c.group_stream_id = r.stream_id AND c.stopped_at IS NULL
      WHERE r.depth < 4
    )
    SELECT coalesce(array_agg(DISTINCT stream_id), '{}') FROM readable
  $$;
REVOKE ALL ON FUNCTION orvane_readable_streams() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_readable_streams() TO orvane_app;

CREATE FUNCTION orvane_owned_streams() RETURNS text[]
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp COST 100000
  AS $$
    SELECT coalesce(array_agg(stream_id), '{}') FROM orvane_streams
    WHERE owner_id = orvane_uid() AND stopped_at IS NULL
  $$;
REVOKE ALL ON FUNCTION orvane_owned_streams() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_owned_streams() TO orvane_app;

CREATE INDEX IF NOT EXISTS orvane_streams_owner ON orvane_streams (owner_id);
CREATE INDEX IF NOT EXISTS orvane_streams_group ON orvane_streams (group_stream_id);
CREATE INDEX IF NOT EXISTS orvane_invites_stream ON orvane_invites (stream_id);

-- The array is the index's key, computed once a scan. Its cost is set far
-- above a row's, so that the planner never runs it on every row of a scan;
-- a test beside it that is not an index's is a sub-select, computed once a
-- statement.
DROP POLICY read_member ON orvane_rosters;
CREATE POLICY read_member ON orvane_rosters FOR SELECT USING (stream_id = ANY (orvane_readable_streams()));
DROP POLICY read_member ON orvane_stream_members;
CREATE POLICY read_member ON orvane_stream_members FOR SELECT USING (stream_id = ANY (orvane_readable_streams()));
DROP POLICY read_member ON orvane_share_ops;
CREATE POLICY read_member ON orvane_share_ops FOR SELECT USING (stream_id = ANY (orvane_readable_streams()));
DROP POLICY read_own_copy ON orvane_share_keys;
CREATE POLICY read_own_copy ON orvane_share_keys FOR SELECT
  USING (stream_id = ANY (orvane_owned_streams() || orvane_readable_streams())
         AND (recipient_id = orvane_uid() OR stream_id = ANY ((SELECT orvane_owned_streams())::text[])));
DROP POLICY read_member ON orvane_streams;
CREATE POLICY read_member ON orvane_streams FOR SELECT
  USING (owner_id = orvane_uid() OR stream_id = ANY (orvane_readable_streams()));
DROP POLICY owner_reads ON orvane_invites;
CREATE POLICY owner_reads ON orvane_invites FOR SELECT USING (stream_id = ANY (orvane_owned_streams()));

-- Only a stream's newest rosters are read (a computer takes the newest that
-- verifies): the older ones go, as a new one is put.
DELETE FROM orvane_rosters r
WHERE r.version < (SELECT k.version FROM orvane_rosters k WHERE k.stream_id = r.stream_id
                   ORDER BY k.version DESC OFFSET 3 LIMIT 1);
