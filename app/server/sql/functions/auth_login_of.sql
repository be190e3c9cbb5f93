-- The password check also tells whether the address was proven.
CREATE OR REPLACE FUNCTION auth_login_of(p_email text, OUT user_id uuid, OUT password_hash text, OUT confirmed boolean)
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT id, password_hash, confirmed_at IS NOT NULL FROM auth_users WHERE email = p_email $$;
REVOKE ALL ON FUNCTION auth_login_of(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_login_of(text) TO orvane_app;
