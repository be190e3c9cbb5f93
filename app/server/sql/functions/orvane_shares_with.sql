-- Whether the caller and another account are both current members of a stream.
CREATE OR REPLACE FUNCTION orvane_shares_with(p_user uuid) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT EXISTS (
      SELECT 1 FROM orvane_stream_members mine
      JOIN orvane_stream_members theirs ON theirs.stream_id = mine.stream_id
      JOIN orvane_streams s ON s.stream_id = mine.stream_id AND s.stopped_at IS NULL
      WHERE mine.user_id = orvane_uid() AND theirs.user_id = p_user
        AND mine.removed_at IS NULL AND theirs.removed_at IS NULL
        AND (mine.access_until IS NULL OR mine.access_until > now()))
  $$;
GRANT EXECUTE ON FUNCTION orvane_shares_with(uuid) TO orvane_app;
