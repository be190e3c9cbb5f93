-- The caller and the accounts it shares a stream with now: its own current
-- memberships (not removed, access not run out, the stream not stopped) and
-- the members of those streams not removed. Read through the memberships'
-- (user_id) and (stream_id, user_id) indexes, so what it costs is what the
-- caller's own streams hold.
-- In PL/pgSQL, so that a connection plans it once, not every statement.
CREATE OR REPLACE FUNCTION orvane_shared_accounts() RETURNS uuid[]
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp COST 100000
  AS $$
  BEGIN
    RETURN (
      SELECT array_agg(DISTINCT a) FROM (
        SELECT orvane_uid() AS a
        UNION ALL
        SELECT theirs.user_id FROM orvane_stream_members mine
        JOIN orvane_streams s ON s.stream_id = mine.stream_id AND s.stopped_at IS NULL
        JOIN orvane_stream_members theirs ON theirs.stream_id = mine.stream_id AND theirs.removed_at IS NULL
        WHERE mine.user_id = orvane_uid() AND mine.removed_at IS NULL
          AND (mine.access_until IS NULL OR mine.access_until > now())) AS shared
      WHERE a IS NOT NULL);
  END
  $$;
REVOKE ALL ON FUNCTION orvane_shared_accounts() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_shared_accounts() TO orvane_app;
