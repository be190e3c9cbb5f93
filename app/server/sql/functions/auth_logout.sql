-- Sign-out acts on the signed-in user's own sessions only: one write a sign-in.
CREATE OR REPLACE FUNCTION auth_logout(p_family uuid, p_everywhere boolean) RETURNS void
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    UPDATE auth_sign_ins SET revoked = true
    WHERE user_id = orvane_uid() AND NOT revoked AND (p_everywhere OR family = p_family)
  $$;
REVOKE ALL ON FUNCTION auth_logout(uuid, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_logout(uuid, boolean) TO orvane_app;
