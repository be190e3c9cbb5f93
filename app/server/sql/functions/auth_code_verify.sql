-- The user a live code of this kind names, which it uses up; any code proves
-- the address. A sign-up code proving it sets the password and metadata given
-- with that sign-up. A wrong guess counts against the live code.
CREATE OR REPLACE FUNCTION auth_code_verify(p_email text, p_kind text, p_hash bytea, p_max_misses integer) RETURNS uuid
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_user uuid;
    v_code auth_email_codes%ROWTYPE;
  BEGIN
    SELECT id INTO v_user FROM auth_users WHERE email = p_email;
    IF v_user IS NULL THEN
      RETURN NULL;
    END IF;
    SELECT * INTO v_code FROM auth_email_codes
    WHERE user_id = v_user AND kind = p_kind AND NOT used AND expires_at > now()
    ORDER BY id DESC LIMIT 1 FOR UPDATE;
    IF NOT FOUND THEN
      RETURN NULL;
    END IF;
    IF v_code.code_hash <> p_hash THEN
      UPDATE auth_email_codes SET misses = misses + 1, used = (misses + 1 >= p_max_misses) WHERE id = v_code.id;
      RETURN NULL;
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
    RETURN v_user;
  END
  $$;
REVOKE ALL ON FUNCTION auth_code_verify(text, text, bytea, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_code_verify(text, text, bytea, integer) TO orvane_app;
