-- A mailed code checked within the address's budget: the user it names, or
-- NULL with `locked` telling a spent budget from a wrong or unknown code.
-- A wrong guess also counts against the live code.
CREATE OR REPLACE FUNCTION auth_code_check(p_email text, p_kind text, p_hash bytea, p_max_misses integer,
                                p_limit integer, p_window_seconds integer, OUT user_id uuid, OUT locked boolean)
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_guess bigint;
  BEGIN
    v_guess := auth_guess_take(p_email, 'code', p_limit, p_window_seconds);
    locked := v_guess IS NULL;
    IF locked THEN
      RETURN;
    END IF;
    user_id := auth_code_verify(p_email, p_kind, p_hash, p_max_misses);
    IF user_id IS NOT NULL THEN
      PERFORM auth_guess_made(v_guess);
    END IF;
  END
  $$;
REVOKE ALL ON FUNCTION auth_code_check(text, text, bytea, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_code_check(text, text, bytea, integer, integer, integer) TO orvane_app;
