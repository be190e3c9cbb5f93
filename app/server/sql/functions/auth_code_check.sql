-- A mailed code checked in the hands of its asker: the live code its key was
-- given with or, without a key, the newest asked from the caller's network
-- without a key of the asker's own (never a sign-up's, which only its key
-- holds). Guesses are counted by that code (`p_max_misses` use it up) and by
-- the network that asked for it, with the address (`budget`, the key of that
-- count): a stranger asking codes for an address and guessing them spends only
-- his own, and the owner's code keeps its misses. A guess without a key is
-- counted apart, under a budget of its own, and never uses a code up: a
-- stranger sharing the owner's network (a campus, a carrier's NAT) spends
-- neither the owner's code nor the budget of guesses made with keys. Over all
-- networks the address may be given `p_account_limit` wrong codes in the
-- window; past them a code is not checked when the group that asked for it
-- (`auth_code_group`) has itself given `p_group_floor` or more, so the owner's
-- code from the owner's network stays usable and a stranger gets only a few
-- guesses per fresh network (`wait` then says how long the refusal lasts). A
-- guess with no such code live costs nothing: it cannot succeed. The answer is
-- the user the code names, or NULL with `locked` telling a spent budget from a
-- wrong or unknown code. A sign-up's code that proves the address sets the
-- password and metadata of that sign-up; any other code that proves it proves
-- no password, so an unproven sign-up's password and metadata go, and with
-- them every sign-in started under it.
CREATE OR REPLACE FUNCTION auth_code_check(p_email text, p_kind text, p_hash bytea, p_max_misses integer,
                                p_limit integer, p_window_seconds integer, p_key_hash bytea, p_group text,
                                p_account_limit integer, p_group_floor integer,
                                OUT user_id uuid, OUT locked boolean, OUT budget text, OUT wait integer)
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_user uuid;
    v_code auth_email_codes%ROWTYPE;
    v_decoy auth_code_decoys%ROWTYPE;
    v_guess bigint;
    v_group text;
    v_since timestamptz := now() - make_interval(secs => p_window_seconds);
    v_account bigint;
    v_in_group bigint;
    v_free timestamptz;
    v_account_guess bigint;
    v_group_guess bigint;
  BEGIN
    SELECT id INTO v_user FROM auth_users WHERE email = p_email;
    IF v_user IS NOT NULL THEN
      SELECT * INTO v_code FROM auth_email_codes c
      WHERE c.user_id = v_user AND c.kind = p_kind AND NOT c.used AND c.expires_at > now()
        AND CASE WHEN p_key_hash IS NOT NULL THEN c.key_hash = p_key_hash
                 ELSE p_kind <> 'signup' AND NOT c.keyed AND c.asked_from = p_group END
      ORDER BY c.id DESC LIMIT 1 FOR UPDATE;
    END IF;
    IF v_code.id IS NULL THEN
      SELECT * INTO v_decoy FROM auth_code_decoys d
      WHERE d.email = p_email AND d.kind = p_kind AND NOT d.used AND d.expires_at > now()
        AND CASE WHEN p_key_hash IS NOT NULL THEN d.key_hash = p_key_hash
                 ELSE p_kind <> 'signup' AND NOT d.keyed AND d.asked_from = p_group END
      ORDER BY d.id DESC LIMIT 1 FOR UPDATE;
    END IF;
    budget := p_email || ' ' || coalesce(v_code.asked_from, v_decoy.asked_from, p_group)
              || CASE WHEN p_key_hash IS NULL THEN ' without a key' ELSE '' END;
    v_group := p_email || ' ' || auth_code_group(coalesce(v_code.asked_from, v_decoy.asked_from, p_group));
    PERFORM pg_advisory_xact_lock(hashtext('auth-guess code-account ' || p_email));
    SELECT count(*) INTO v_account FROM auth_guess_misses
    WHERE email = p_email AND method = 'code-account' AND at >= v_since;
    IF v_account >= p_account_limit THEN
      SELECT count(*) INTO v_in_group FROM auth_guess_misses
      WHERE email = v_group AND method = 'code-group' AND at >= v_since;
      IF v_in_group >= p_group_floor THEN
        -- Lifted once either count falls below its limit, whichever comes first.
        SELECT least(
                 (SELECT at FROM auth_guess_misses WHERE email = p_email AND method = 'code-account' AND at >= v_since
                  ORDER BY at OFFSET v_account - p_account_limit LIMIT 1),
                 (SELECT at FROM auth_guess_misses WHERE email = v_group AND method = 'code-group' AND at >= v_since
                  ORDER BY at OFFSET v_in_group - p_group_floor LIMIT 1))
        INTO v_free;
        locked := true;
        wait := greatest(1, ceil(extract(epoch FROM v_free + make_interval(secs => p_window_seconds) - now())))::integer;
        RETURN;
      END IF;
    END IF;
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
    INSERT INTO auth_guess_misses (email, method) VALUES (p_email, 'code-account') RETURNING id INTO v_account_guess;
    INSERT INTO auth_guess_misses (email, method) VALUES (v_group, 'code-group') RETURNING id INTO v_group_guess;
    IF v_decoy.id IS NOT NULL THEN
      IF p_key_hash IS NOT NULL THEN
        UPDATE auth_code_decoys SET misses = misses + 1, used = (misses + 1 >= p_max_misses) WHERE id = v_decoy.id;
      END IF;
      RETURN;
    END IF;
    IF v_code.code_hash <> p_hash THEN
      IF p_key_hash IS NOT NULL THEN
        UPDATE auth_email_codes SET misses = misses + 1, used = (misses + 1 >= p_max_misses) WHERE id = v_code.id;
      END IF;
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
    IF p_kind <> 'signup' THEN
      -- The password an unproven sign-up gave was proven by no one, nor its
      -- name and country: the owner sets them.
      UPDATE auth_users SET password_hash = '', password_generation = password_generation + 1,
                            user_metadata = '{}'::jsonb, updated_at = now()
      WHERE id = v_user AND confirmed_at IS NULL;
      IF FOUND THEN
        UPDATE auth_sign_ins SET revoked = true WHERE auth_sign_ins.user_id = v_user AND NOT revoked;
        UPDATE profiles SET full_name = '', country = NULL WHERE id = v_user;
      END IF;
    END IF;
    UPDATE auth_users SET confirmed_at = coalesce(confirmed_at, now()) WHERE id = v_user;
    -- A proven address signs up no more: the other sign-ups' codes go.
    UPDATE auth_email_codes SET used = true WHERE auth_email_codes.user_id = v_user AND kind = 'signup' AND NOT used;
    user_id := v_user;
    PERFORM auth_guess_made(v_guess);
    DELETE FROM auth_guess_misses WHERE id IN (v_account_guess, v_group_guess);
  END
  $$;
REVOKE ALL ON FUNCTION auth_code_check(text, text, bytea, integer, integer, integer, bytea, text, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_code_check(text, text, bytea, integer, integer, integer, bytea, text, integer, integer) TO orvane_app;
