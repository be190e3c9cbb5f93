-- A mailed code checked in the hands of its asker: the live code its key was
-- given with or, without a key, the newest asked from the caller's network
-- (never a sign-up's, which only its key holds). Guesses are counted by that
-- code (`p_max_misses` use it up) and by the network that asked for it, with
-- the address (`budget`, the key of that count): a stranger asking codes for
-- an address and guessing them spends only his own, and the owner's code
-- keeps its misses. A guess with no such code live costs nothing: it cannot
-- succeed. The answer is the user the code names, or NULL with `locked`
-- telling a spent budget from a wrong or unknown code. A sign-up's code that
-- proves the address sets the password and metadata of that sign-up.
CREATE OR REPLACE FUNCTION auth_code_check(p_email text, p_kind text, p_hash bytea, p_max_misses integer,
                                p_limit integer, p_window_seconds integer, p_key_hash bytea, p_group text,
                                OUT user_id uuid, OUT locked boolean, OUT budget text)
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_user uuid;
    v_code auth_email_codes%ROWTYPE;
    v_decoy auth_code_decoys%ROWTYPE;
    v_guess bigint;
  BEGIN
    SELECT id INTO v_user FROM auth_users WHERE email = p_email;
    IF v_user IS NOT NULL THEN
      SELECT * INTO v_code FROM auth_email_codes c
      WHERE c.user_id = v_user AND c.kind = p_kind AND NOT c.used AND c.expires_at > now()
        AND CASE WHEN p_key_hash IS NOT NULL THEN c.key_hash = p_key_hash
                 ELSE p_kind <> 'signup' AND c.asked_from = p_group END
      ORDER BY c.id DESC LIMIT 1 FOR UPDATE;
    END IF;
    IF v_code.id IS NULL THEN
      SELECT * INTO v_decoy FROM auth_code_decoys d
      WHERE d.email = p_email AND d.kind = p_kind AND NOT d.used AND d.expires_at > now()
        AND CASE WHEN p_key_hash IS NOT NULL THEN d.key_hash = p_key_hash
                 ELSE p_kind <> 'signup' AND d.asked_from = p_group END
      ORDER BY d.id DESC LIMIT 1 FOR UPDATE;
    END IF;
    budget := p_email || ' ' || coalesce(v_code.asked_from, v_decoy.asked_from, p_group);
    IF v_code.id IS NULL AND v_decoy.id IS NULL THEN
      -- A spent budget is told alike with a code live or not.
      locked := (SELECT count(*) FROM auth_guess_misses
                 WHERE email = budget AND method = 'code'
                   AND at >= now() - make_interval(secs => p_window_seconds)) >= p_limit;
      RETURN;
    END IF;
    v_guess := auth_guess_take(budget, 'code', p_limit, p_window_seconds);
    locked := v_guess IS NULL;
    IF locked THEN
      RETURN;
    END IF;
    IF v_decoy.id IS NOT NULL THEN
      UPDATE auth_code_decoys SET misses = misses + 1, used = (misses + 1 >= p_max_misses) WHERE id = v_decoy.id;
      RETURN;
    END IF;
    IF v_code.code_hash <> p_hash THEN
      UPDATE auth_email_codes SET misses = misses + 1, used = (misses + 1 >= p_max_misses) WHERE id = v_code.id;
      RETURN;
    END IF;
    UPDATE auth_email_codes SET used = true WHERE id = v_code.id;
    IF v_code.password_hash IS NOT NULL THEN
      UPDATE auth_users SET password_hash = v_code.password_hash,
                            user_metadata = coalesce(v_code.user_metadata, user_metadata), updated_at = now()
      WHERE id = v_user AND confirmed_at IS NULL;
      IF FOUND AND v_code.user_metadata IS NOT NULL THEN
        UPDATE profiles SET full_name = left(coalesce(v_code.user_metadata->>'full_name', ''), 500),
                            country = left(v_code.user_metadata->>'country', 64)
        WHERE id = v_user;
      END IF;
    END IF;
    UPDATE auth_users SET confirmed_at = coalesce(confirmed_at, now()) WHERE id = v_user;
    -- A proven address signs up no more: the other sign-ups' codes go.
    UPDATE auth_email_codes SET used = true WHERE auth_email_codes.user_id = v_user AND kind = 'signup' AND NOT used;
    user_id := v_user;
    PERFORM auth_guess_made(v_guess);
  END
  $$;
REVOKE ALL ON FUNCTION auth_code_check(text, text, bytea, integer, integer, integer, bytea, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_code_check(text, text, bytea, integer, integer, integer, bytea, text) TO orvane_app;
