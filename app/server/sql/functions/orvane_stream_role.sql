-- Who the caller is to a stream. SECURITY DEFINER so that the row
-- policies can ask without running into their own tables' policies.
CREATE OR REPLACE FUNCTION orvane_stream_role(p_stream text) RETURNS text
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    WITH RECURSIVE chain AS (
      SELECT s.stream_id, s.group_stream_id, 0 AS depth FROM orvane_streams s
      WHERE s.stream_id = p_stream AND s.stopped_at IS NULL
      UNION ALL
      SELECT g.stream_id, g.group_stream_id, chain.depth + 1 FROM orvane_streams g
      JOIN chain ON g.stream_id = chain.group_stream_id
      WHERE g.stopped_at IS NULL AND chain.depth < 4
    )
    SELECT m.role FROM chain
    JOIN orvane_stream_members m ON m.stream_id = chain.stream_id
    WHERE m.user_id = orvane_uid() AND m.removed_at IS NULL AND (m.access_until IS NULL OR m.access_until > now())
    ORDER BY chain.depth LIMIT 1
  $$;
GRANT EXECUTE ON FUNCTION orvane_stream_role(text) TO orvane_app;
