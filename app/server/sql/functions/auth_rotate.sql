-- Rotates a refresh token of the sign-in `p_family` (NULL for a token made
-- before tokens named their sign-in: its row tells the sign-in). A removed
-- computer's token renews nothing and is told why; a sign-in not renewed for
-- `p_idle_seconds` ends; so does one started under a password the account no
-- longer has, and one shown a token it gave out but its live one (other than
-- a retry of the one before, whose answer was lost): a used token shown again
-- ends it. `p_given` says the token's tag is the server's; without it only the
-- one before the live one and one found by its digest among the rows an older
-- server kept are known to be given out, and any other secret is made up, by
-- someone who read the sign-in's id: it renews nothing and ends nothing. Each of these is one write of the sign-in's row, whatever its age.
-- The account's row is share-locked before the sign-in's, in the order a new
-- password takes them, so a new password either sees this renewal or is seen
-- here.
CREATE OR REPLACE FUNCTION auth_rotate(p_family uuid, p_old bytea, p_new bytea, p_retry bytea, p_idle_seconds bigint,
                            p_given boolean,
                            OUT user_id uuid, OUT family uuid, OUT proved_at bigint, OUT removed boolean)
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_family uuid := p_family;
    v_sign_in auth_sign_ins%ROWTYPE;
    v_generation bigint;
    v_given boolean := p_given;
  BEGIN
    removed := false;
    IF v_family IS NULL THEN
      SELECT t.family INTO v_family FROM auth_refresh_tokens t WHERE t.token_hash = p_old;
      v_given := v_given OR FOUND;
    ELSIF NOT v_given THEN
      v_given := EXISTS (SELECT 1 FROM auth_refresh_tokens t
                         WHERE t.token_hash = p_old AND t.family = v_family);
    END IF;
    SELECT password_generation INTO v_generation FROM auth_users
    WHERE id = (SELECT s.user_id FROM auth_sign_ins s WHERE s.family = v_family) FOR SHARE;
    IF NOT FOUND THEN
      RETURN;
    END IF;
    SELECT * INTO v_sign_in FROM auth_sign_ins s WHERE s.family = v_family FOR UPDATE;
    IF NOT FOUND THEN
      RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM orvane_device_sessions s
               JOIN orvane_sync_devices d ON d.user_id = s.user_id AND d.device_id = s.device_id
               WHERE s.user_id = v_sign_in.user_id AND s.family = v_family AND d.revoked_at IS NOT NULL) THEN
      removed := true;
      RETURN;
    END IF;
    IF v_sign_in.revoked THEN
      RETURN;
    END IF;
    IF v_sign_in.renewed_at < now() - make_interval(secs => p_idle_seconds)
       OR v_sign_in.password_generation <> v_generation THEN
      UPDATE auth_sign_ins s SET revoked = true WHERE s.family = v_family;
      RETURN;
    END IF;
    IF v_sign_in.token_hash = p_old THEN
      UPDATE auth_sign_ins s SET token_hash = p_new, parent_hash = p_old, retry_hash = p_retry,
                                 renewals = s.renewals + 1, renewed_at = now()
      WHERE s.family = v_family;
    ELSIF v_sign_in.parent_hash = p_old AND p_retry IS NOT NULL AND v_sign_in.retry_hash = p_retry THEN
      -- The answer that carried the live token was lost: it is replaced.
      UPDATE auth_sign_ins s SET token_hash = p_new, renewed_at = now() WHERE s.family = v_family;
    ELSIF v_given OR v_sign_in.parent_hash = p_old THEN
      UPDATE auth_sign_ins s SET revoked = true WHERE s.family = v_family;
      RETURN;
    ELSE
      RETURN;
    END IF;
    user_id := v_sign_in.user_id;
    family := v_family;
    proved_at := floor(extract(epoch FROM v_sign_in.started_at))::bigint;
  END
  $$;
REVOKE ALL ON FUNCTION auth_rotate(uuid, bytea, bytea, bytea, bigint, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_rotate(uuid, bytea, bytea, bytea, bigint, boolean) TO orvane_app;
