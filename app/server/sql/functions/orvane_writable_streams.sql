-- The streams the caller may write now: of those it reads, the ones its role
-- there (the nearest membership up the groups) lets it push to.
CREATE OR REPLACE FUNCTION orvane_writable_streams() RETURNS text[]
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp COST 100000
  AS $$
    SELECT coalesce(array_agg(s), '{}') FROM unnest(orvane_readable_streams()) AS s
    WHERE orvane_stream_role(s) IN ('owner', 'collaborator')
  $$;
REVOKE ALL ON FUNCTION orvane_writable_streams() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_writable_streams() TO orvane_app;
