-- A mailed code checked within the address's budget: the user it names, or
-- NULL with `locked` telling a spent budget from a wrong or unknown code. A
-- guess costs only while a code (or an unknown address's stand-in) is live:
-- one made up with none asked for cannot succeed, so it takes nothing of the
-- budget the owner needs. A wrong guess also counts against the live code.
CREATE OR REPLACE FUNCTION auth_code_check(p_email text, p_kind text, p_hash bytea, p_max_misses integer,
                                p_limit integer, p_window_seconds integer, OUT user_id uuid, OUT locked boolean)
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_guess bigint;
    v_decoy bigint;
    v_live boolean;
  BEGIN
    v_live := EXISTS (SELECT 1 FROM auth_email_codes c JOIN auth_users u ON u.id = c.user_id
                      WHERE u.email = p_email AND c.kind = p_kind AND NOT c.used AND c.expires_at > now());
    IF NOT v_live THEN
      SELECT id INTO v_decoy FROM auth_code_decoys
      WHERE email = p_email AND kind = p_kind AND NOT used AND expires_at > now()
      ORDER BY id DESC LIMIT 1 FOR UPDATE;
      v_live := v_decoy IS NOT NULL;
    END IF;
    IF NOT v_live THEN
      -- A spent budget is told alike with a code live or not.
      locked := (SELECT count(*) FROM auth_guess_misses
                 WHERE email = p_email AND method = 'code'
                   AND at >= now() - make_interval(secs => p_window_seconds)) >= p_limit;
      RETURN;
    END IF;
    v_guess := auth_guess_take(p_email, 'code', p_limit, p_window_seconds);
    locked := v_guess IS NULL;
    IF locked THEN
      RETURN;
    END IF;
    IF v_decoy IS NOT NULL THEN
      UPDATE auth_code_decoys SET misses = misses + 1, used = (misses + 1 >= p_max_misses) WHERE id = v_decoy;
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
