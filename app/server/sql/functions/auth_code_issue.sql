-- Stores a code for the address when the kind applies to it (a sign-up code
-- only while unproven), held by its asker: `p_key_hash`, the digest of the key
-- the asker is given, and `p_group`, the network it asked from. It replaces
-- only that asker's own live code; a sign-up's code keeps that sign-up's
-- password and metadata, and a code sent again under the same key keeps those
-- of the last one it was given. `p_keyed` tells a request that sent a key of
-- its own: that code is checked only with its key, never by a guess without
-- one from its network. False when nothing was mailed; the address
-- then gets a stand-in code that guesses are charged against as against a
-- real one.
CREATE OR REPLACE FUNCTION auth_code_issue(p_email text, p_kind text, p_hash bytea, p_seconds integer,
                                p_password text, p_meta jsonb, p_key_hash bytea, p_group text, p_keyed boolean) RETURNS boolean
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_user uuid;
    v_last auth_email_codes%ROWTYPE;
  BEGIN
    -- Housekeeping of the past (expired codes, sign-ups never proven): a
    -- failure of it leaves those rows to the next request, never fails this one.
    BEGIN
      PERFORM auth_prune_sign_ups(p_seconds, p_email);
    EXCEPTION WHEN OTHERS THEN
      NULL;
    END;
    SELECT id INTO v_user FROM auth_users
    WHERE email = p_email AND (p_kind <> 'signup' OR confirmed_at IS NULL);
    IF v_user IS NULL THEN
      DELETE FROM auth_code_decoys WHERE id IN (
        SELECT d.id FROM auth_code_decoys d WHERE d.expires_at < now() ORDER BY d.expires_at LIMIT 100);
      UPDATE auth_code_decoys SET used = true
      WHERE email = p_email AND kind = p_kind AND key_hash = p_key_hash AND NOT used;
      INSERT INTO auth_code_decoys (email, kind, expires_at, key_hash, asked_from, keyed)
      VALUES (p_email, p_kind, now() + make_interval(secs => p_seconds), p_key_hash, p_group, p_keyed);
      RETURN false;
    END IF;
    IF p_password IS NULL THEN
      SELECT * INTO v_last FROM auth_email_codes
      WHERE user_id = v_user AND kind = p_kind AND key_hash = p_key_hash
      ORDER BY id DESC LIMIT 1;
      p_password := v_last.password_hash;
      p_meta := v_last.user_metadata;
    END IF;
    UPDATE auth_email_codes SET used = true
    WHERE user_id = v_user AND kind = p_kind AND key_hash = p_key_hash AND NOT used;
    INSERT INTO auth_email_codes (user_id, kind, code_hash, expires_at, password_hash, user_metadata, key_hash, asked_from,
                                  keyed)
    VALUES (v_user, p_kind, p_hash, now() + make_interval(secs => p_seconds), p_password, p_meta, p_key_hash, p_group,
            p_keyed);
    RETURN true;
  END
  $$;
REVOKE ALL ON FUNCTION auth_code_issue(text, text, bytea, integer, text, jsonb, bytea, text, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_code_issue(text, text, bytea, integer, text, jsonb, bytea, text, boolean) TO orvane_app;
