CREATE OR REPLACE FUNCTION auth_password_of(p_email text, OUT user_id uuid, OUT password_hash text)
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT id, password_hash FROM auth_users WHERE email = p_email $$;
REVOKE ALL ON FUNCTION auth_password_of(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_password_of(text) TO orvane_app;
