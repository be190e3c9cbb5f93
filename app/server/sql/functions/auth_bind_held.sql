-- Binds the sign-in just started, `p_family`, to the computers of
-- `auth_held_devices`: it falls with each of them, and as a proof of an
-- earlier sign-in it counts as theirs. It names them, proving none of them,
-- so its binding never moves on to one of them.
CREATE OR REPLACE FUNCTION auth_bind_held(p_user uuid, p_family uuid, p_devices text[]) RETURNS void
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    INSERT INTO orvane_session_devices (user_id, family, device_id, proven)
    SELECT p_user, p_family, device_id, false FROM unnest(p_devices) AS device_id
    ON CONFLICT DO NOTHING;
    INSERT INTO orvane_device_sessions (user_id, family, device_id)
    SELECT p_user, p_family, device_id FROM unnest(p_devices) AS device_id
    ON CONFLICT DO NOTHING;
  $$;
REVOKE ALL ON FUNCTION auth_bind_held(uuid, uuid, text[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_bind_held(uuid, uuid, text[]) TO orvane_app;
