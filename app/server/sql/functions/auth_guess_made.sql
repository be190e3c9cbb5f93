CREATE OR REPLACE FUNCTION auth_guess_made(p_id bigint) RETURNS void
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ DELETE FROM auth_guess_misses WHERE id = p_id $$;
REVOKE ALL ON FUNCTION auth_guess_made(bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_guess_made(bigint) TO orvane_app;
