CREATE OR REPLACE FUNCTION orvane_stored_bytes(p_user uuid) RETURNS bigint
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT coalesce((SELECT stored_bytes FROM orvane_sync_counters WHERE user_id = p_user), 0) $$;
REVOKE ALL ON FUNCTION orvane_stored_bytes(uuid) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_stored_bytes(uuid) TO orvane_app;
