-- Takes one guess of the budget before the guess is checked, so guesses sent
-- at once cannot all pass the count. NULL when the budget is spent; else the
-- guess's id, which `auth_guess_made` gives back when the guess was right.
CREATE OR REPLACE FUNCTION auth_guess_take(p_email text, p_method text, p_limit integer, p_window_seconds integer)
  RETURNS bigint
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_id bigint;
  BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('auth-guess ' || p_method || ' ' || p_email));
    DELETE FROM auth_guess_misses WHERE at < now() - make_interval(secs => p_window_seconds);
    IF (SELECT count(*) FROM auth_guess_misses
        WHERE email = p_email AND method = p_method) >= p_limit THEN
      RETURN NULL;
    END IF;
    INSERT INTO auth_guess_misses (email, method) VALUES (p_email, p_method) RETURNING id INTO v_id;
    RETURN v_id;
  END
  $$;
REVOKE ALL ON FUNCTION auth_guess_take(text, text, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_guess_take(text, text, integer, integer) TO orvane_app;
