CREATE OR REPLACE FUNCTION auth_signup(p_email text, p_hash text, p_meta jsonb) RETURNS uuid
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    INSERT INTO auth_users (email, password_hash, user_metadata)
    VALUES (p_email, p_hash, coalesce(p_meta, '{}'::jsonb))
    ON CONFLICT (email) DO NOTHING
    RETURNING id
  $$;
REVOKE ALL ON FUNCTION auth_signup(text, text, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_signup(text, text, jsonb) TO orvane_app;
