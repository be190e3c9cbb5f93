CREATE OR REPLACE FUNCTION auth_set_password(p_hash text) RETURNS boolean
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    WITH changed AS (
      UPDATE auth_users SET password_hash = p_hash, updated_at = now()
      WHERE id = orvane_uid() RETURNING id)
    SELECT EXISTS (SELECT 1 FROM changed)
  $$;
REVOKE ALL ON FUNCTION auth_set_password(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_set_password(text) TO orvane_app;
