-- A new password for the signed-in user. It also ends every other sign-in that
-- no listed computer holds (bound to no device row, or to a removed one): the
-- owner sees and removes the computers, and nothing else stays unseen, such as
-- a sign-in made with the leaked password that registered no computer.
CREATE OR REPLACE FUNCTION auth_set_password(p_hash text) RETURNS boolean
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_family uuid;
  BEGIN
    UPDATE auth_users SET password_hash = p_hash, updated_at = now() WHERE id = orvane_uid();
    IF NOT FOUND THEN
      RETURN false;
    END IF;
    FOR v_family IN
      SELECT DISTINCT t.family FROM auth_refresh_tokens t
      WHERE t.user_id = orvane_uid() AND NOT t.revoked AND t.family IS DISTINCT FROM orvane_session()
        AND NOT EXISTS (SELECT 1 FROM orvane_device_sessions s
                        JOIN orvane_sync_devices d ON d.user_id = s.user_id AND d.device_id = s.device_id
                        WHERE s.user_id = t.user_id AND s.family = t.family AND d.revoked_at IS NULL)
    LOOP
      UPDATE auth_refresh_tokens SET revoked = true
      WHERE user_id = orvane_uid() AND family = v_family AND NOT revoked;
      PERFORM pg_notify('orvane_live', json_build_object('s', v_family)::text);
    END LOOP;
    RETURN true;
  END
  $$;
REVOKE ALL ON FUNCTION auth_set_password(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_set_password(text) TO orvane_app;
