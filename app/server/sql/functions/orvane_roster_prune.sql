-- A computer reads only a stream's newest roster that verifies: once its
-- owner puts one, versions older than the four newest go.
CREATE OR REPLACE FUNCTION orvane_roster_prune(p_stream text) RETURNS void
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    DELETE FROM orvane_rosters
    WHERE stream_id = p_stream AND orvane_is_owner(p_stream)
      AND version < (SELECT k.version FROM orvane_rosters k WHERE k.stream_id = p_stream
                     ORDER BY k.version DESC OFFSET 3 LIMIT 1)
  $$;
REVOKE ALL ON FUNCTION orvane_roster_prune(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_roster_prune(text) TO orvane_app;
