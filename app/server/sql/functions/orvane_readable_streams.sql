-- The streams the caller reads now: those it is a current member of, not
-- stopped, and the streams inside those groups (four levels down at most),
-- as a member's role reaches them. The share tables' read policies look
-- their rows up by it.
CREATE OR REPLACE FUNCTION orvane_readable_streams() RETURNS text[]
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
