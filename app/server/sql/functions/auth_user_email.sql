CREATE OR REPLACE FUNCTION auth_user_email(p_user uuid) RETURNS text
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT email FROM auth_users WHERE id = p_user $$;
REVOKE ALL ON FUNCTION auth_user_email(uuid) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_user_email(uuid) TO orvane_app;
