-- Rotates a refresh token. A removed computer's token renews nothing and is
-- told why; a sign-in whose newest token is older than `p_idle_seconds` was
-- left unused for long and ends; a used token shown again (other than a retry
-- whose answer was lost) ends its whole sign-in, and so does a sign-in
-- started under a password the account no longer has. The account's row is
-- share-locked before the token's, in the order a new password takes them,
-- so a new password either sees the token added here or is seen here.
CREATE OR REPLACE FUNCTION auth_rotate(p_old bytea, p_new bytea, p_retry bytea, p_idle_seconds bigint,
                            OUT user_id uuid, OUT family uuid, OUT proved_at bigint, OUT removed boolean)
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    row auth_refresh_tokens%ROWTYPE;
    lost bigint;
    v_generation bigint;
  BEGIN
    removed := false;
    SELECT password_generation INTO v_generation FROM auth_users
    WHERE id = (SELECT t.user_id FROM auth_refresh_tokens t WHERE t.token_hash = p_old) FOR SHARE;
    IF NOT FOUND THEN
      RETURN;
    END IF;
    SELECT * INTO row FROM auth_refresh_tokens WHERE token_hash = p_old FOR UPDATE;
    IF NOT FOUND THEN
      RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM orvane_device_sessions s
               JOIN orvane_sync_devices d ON d.user_id = s.user_id AND d.device_id = s.device_id
               WHERE s.user_id = row.user_id AND s.family = row.family AND d.revoked_at IS NOT NULL) THEN
      removed := true;
      RETURN;
    END IF;
    IF (SELECT max(t.created_at) FROM auth_refresh_tokens t WHERE t.family = row.family)
         < now() - make_interval(secs => p_idle_seconds) THEN
      UPDATE auth_refresh_tokens SET revoked = true WHERE auth_refresh_tokens.family = row.family;
      RETURN;
    END IF;
    IF row.password_generation <> v_generation THEN
      UPDATE auth_refresh_tokens SET revoked = true WHERE auth_refresh_tokens.family = row.family;
      RETURN;
    END IF;
    IF row.used AND NOT row.revoked AND p_retry IS NOT NULL AND row.retry_hash = p_retry THEN
      UPDATE auth_refresh_tokens SET revoked = true
      WHERE parent = row.id AND NOT used AND NOT revoked
      RETURNING id INTO lost;
      IF lost IS NULL THEN
        UPDATE auth_refresh_tokens SET revoked = true WHERE auth_refresh_tokens.family = row.family;
        RETURN;
      END IF;
    ELSIF row.used OR row.revoked THEN
      UPDATE auth_refresh_tokens SET revoked = true WHERE auth_refresh_tokens.family = row.family;
      RETURN;
    ELSE
      UPDATE auth_refresh_tokens SET used = true, retry_hash = p_retry WHERE id = row.id;
    END IF;
    INSERT INTO auth_refresh_tokens (user_id, family, token_hash, parent, password_generation)
    VALUES (row.user_id, row.family, p_new, row.id, row.password_generation);
    user_id := row.user_id;
    family := row.family;
    SELECT floor(extract(epoch FROM min(t.created_at)))::bigint INTO proved_at
    FROM auth_refresh_tokens t WHERE t.family = row.family;
  END
  $$;
REVOKE ALL ON FUNCTION auth_rotate(bytea, bytea, bytea, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_rotate(bytea, bytea, bytea, bigint) TO orvane_app;
