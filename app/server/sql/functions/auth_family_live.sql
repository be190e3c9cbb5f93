CREATE OR REPLACE FUNCTION auth_family_live(p_family uuid) RETURNS boolean
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT EXISTS (SELECT 1 FROM auth_refresh_tokens
                   WHERE family = p_family AND user_id = orvane_uid() AND NOT revoked)
  $$;
REVOKE ALL ON FUNCTION auth_family_live(uuid) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_family_live(uuid) TO orvane_app;
