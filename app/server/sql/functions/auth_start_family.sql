-- Starts a sign-in under the account's password as it is now. A password
-- sign-in names the hash it checked: when the password changed since, no
-- sign-in starts (NULL). The account's row is share-locked, so a new password
-- either waits for this sign-in and ends it, or is seen here. The network
-- signed in from is remembered.
CREATE OR REPLACE FUNCTION auth_start_family(p_user uuid, p_hash bytea, p_checked text, p_network text) RETURNS uuid
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_account auth_users%ROWTYPE;
    v_family uuid;
  BEGIN
    SELECT * INTO v_account FROM auth_users WHERE id = p_user FOR SHARE;
    IF NOT FOUND OR (p_checked IS NOT NULL AND v_account.password_hash IS DISTINCT FROM p_checked) THEN
      RETURN NULL;
    END IF;
    INSERT INTO auth_refresh_tokens (user_id, family, token_hash, password_generation)
    VALUES (p_user, gen_random_uuid(), p_hash, v_account.password_generation)
    RETURNING family INTO v_family;
    IF p_network <> '' THEN
      INSERT INTO auth_sign_in_networks (user_id, network) VALUES (p_user, p_network)
      ON CONFLICT (user_id, network) DO UPDATE SET signed_in = now();
    END IF;
    RETURN v_family;
  END
  $$;
REVOKE ALL ON FUNCTION auth_start_family(uuid, bytea, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_start_family(uuid, bytea, text, text) TO orvane_app;
