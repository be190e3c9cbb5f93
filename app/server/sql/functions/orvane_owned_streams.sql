-- The streams the caller owns, not stopped: what the owner's read policies
-- look their rows up by.
CREATE OR REPLACE FUNCTION orvane_owned_streams() RETURNS text[]
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp COST 100000
  AS $$
    SELECT coalesce(array_agg(stream_id), '{}') FROM orvane_streams
    WHERE owner_id = orvane_uid() AND stopped_at IS NULL
  $$;
REVOKE ALL ON FUNCTION orvane_owned_streams() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_owned_streams() TO orvane_app;
