-- Starts a sign-in under the account's password as it is now. A password
-- sign-in names the hash it checked: when the password changed since, no
-- sign-in starts (NULL). The account's row is share-locked, so a new password
-- either waits for this sign-in and ends it, or is seen here. The network
-- signed in from is remembered, with the sign-in. The account's sign-ins not
-- renewed for `p_idle_seconds` are gone, and of the others it keeps
-- `p_most`, this one among them: the live ones renewed last before any ended
-- one; their computers' bindings go with them.
CREATE OR REPLACE FUNCTION auth_start_family(p_user uuid, p_hash bytea, p_checked text, p_network text,
                                             p_idle_seconds bigint, p_most integer) RETURNS uuid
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
    -- One account's sign-ins start one after the other, so the bound holds for those started at once.
    PERFORM pg_advisory_xact_lock(hashtextextended('auth_start_family:' || p_user::text, 0));
    DELETE FROM auth_sign_ins WHERE user_id = p_user AND renewed_at < now() - make_interval(secs => p_idle_seconds);
    -- Past the bound, ended sign-ins go first (signed out, ended by the server,
    -- under an earlier password or of a removed computer), then the live one
    -- renewed longest ago.
    DELETE FROM auth_sign_ins WHERE family IN (
      SELECT s.family FROM auth_sign_ins s WHERE s.user_id = p_user
      ORDER BY (s.revoked OR s.password_generation <> v_account.password_generation
                OR EXISTS (SELECT 1 FROM orvane_device_sessions d
                           JOIN orvane_sync_devices r ON r.user_id = d.user_id AND r.device_id = d.device_id
                           WHERE d.user_id = s.user_id AND d.family = s.family AND r.revoked_at IS NOT NULL)),
               s.renewed_at DESC
      OFFSET greatest(p_most - 1, 0));
    -- And what bound the sign-ins gone to their computers.
    DELETE FROM orvane_device_sessions d
    WHERE d.user_id = p_user AND NOT EXISTS (SELECT 1 FROM auth_sign_ins s WHERE s.family = d.family);
    DELETE FROM orvane_session_devices d
    WHERE d.user_id = p_user AND NOT EXISTS (SELECT 1 FROM auth_sign_ins s WHERE s.family = d.family);
    INSERT INTO auth_sign_ins (family, user_id, password_generation, token_hash, network)
    VALUES (gen_random_uuid(), p_user, v_account.password_generation, p_hash, p_network)
    RETURNING family INTO v_family;
    IF p_network <> '' THEN
      INSERT INTO auth_sign_in_networks (user_id, network) VALUES (p_user, p_network)
      ON CONFLICT (user_id, network) DO UPDATE SET signed_in = now();
    END IF;
    RETURN v_family;
  END
  $$;
REVOKE ALL ON FUNCTION auth_start_family(uuid, bytea, text, text, bigint, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_start_family(uuid, bytea, text, text, bigint, integer) TO orvane_app;
