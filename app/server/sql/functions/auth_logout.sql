-- Sign-out acts on the signed-in user's own sessions only.
CREATE OR REPLACE FUNCTION auth_logout(p_family uuid, p_everywhere boolean) RETURNS void
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    UPDATE auth_refresh_tokens SET revoked = true
    WHERE user_id = orvane_uid() AND (p_everywhere OR family = p_family)
  $$;
REVOKE ALL ON FUNCTION auth_logout(uuid, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_logout(uuid, boolean) TO orvane_app;
