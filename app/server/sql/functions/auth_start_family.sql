CREATE OR REPLACE FUNCTION auth_start_family(p_user uuid, p_hash bytea) RETURNS uuid
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    INSERT INTO auth_refresh_tokens (user_id, family, token_hash)
    VALUES (p_user, gen_random_uuid(), p_hash)
    RETURNING family
  $$;
REVOKE ALL ON FUNCTION auth_start_family(uuid, bytea) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_start_family(uuid, bytea) TO orvane_app;
