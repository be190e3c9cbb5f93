-- 'new' for a fresh account, 'unconfirmed' for an address that signed up but
-- never proved itself, NULL for a proven account. An unproven account keeps
-- its first password until a code proves it: the password that then counts is
-- the one mailed with that code (auth_code_issue, auth_code_verify).
CREATE OR REPLACE FUNCTION auth_signup_pending(p_email text, p_hash text, p_meta jsonb, OUT user_id uuid, OUT state text)
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    INSERT INTO auth_users (email, password_hash, user_metadata, confirmed_at)
    VALUES (p_email, p_hash, coalesce(p_meta, '{}'::jsonb), NULL)
    ON CONFLICT (email) DO NOTHING
    RETURNING id INTO user_id;
    IF user_id IS NOT NULL THEN
      state := 'new';
      RETURN;
    END IF;
    SELECT id INTO user_id FROM auth_users WHERE email = p_email AND confirmed_at IS NULL;
    state := CASE WHEN user_id IS NULL THEN NULL ELSE 'unconfirmed' END;
  END
  $$;
REVOKE ALL ON FUNCTION auth_signup_pending(text, text, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_signup_pending(text, text, jsonb) TO orvane_app;
