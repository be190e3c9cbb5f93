-- Stores a code for the address when the kind applies to it: a sign-up code
-- only while unproven. False when nothing was stored (no such account).
CREATE OR REPLACE FUNCTION auth_code_issue(p_email text, p_kind text, p_hash bytea, p_seconds integer) RETURNS boolean
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_user uuid;
  BEGIN
    SELECT id INTO v_user FROM auth_users
    WHERE email = p_email AND (p_kind <> 'signup' OR confirmed_at IS NULL);
    IF v_user IS NULL THEN
      RETURN false;
    END IF;
    UPDATE auth_email_codes SET used = true WHERE user_id = v_user AND kind = p_kind AND NOT used;
    INSERT INTO auth_email_codes (user_id, kind, code_hash, expires_at)
    VALUES (v_user, p_kind, p_hash, now() + make_interval(secs => p_seconds));
    RETURN true;
  END
  $$;
REVOKE ALL ON FUNCTION auth_code_issue(text, text, bytea, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_code_issue(text, text, bytea, integer) TO orvane_app;
