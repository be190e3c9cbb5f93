-- How long until the oldest counted miss of a key leaves the window, so a
-- refusal can say how long it lasts.
CREATE OR REPLACE FUNCTION auth_guess_wait(p_key text, p_method text, p_window_seconds integer) RETURNS integer
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT greatest(1, ceil(extract(epoch FROM min(at) + make_interval(secs => p_window_seconds) - now())))::integer
    FROM auth_guess_misses WHERE email = p_key AND method = p_method
  $$;
REVOKE ALL ON FUNCTION auth_guess_wait(text, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_guess_wait(text, text, integer) TO orvane_app;
