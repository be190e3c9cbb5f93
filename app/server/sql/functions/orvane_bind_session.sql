CREATE OR REPLACE FUNCTION orvane_bind_session(p_user uuid, p_device text) RETURNS void
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    INSERT INTO orvane_device_sessions (user_id, family, device_id)
    SELECT p_user, orvane_session(), p_device
    WHERE orvane_session() IS NOT NULL AND p_user = orvane_uid()
    ON CONFLICT DO NOTHING
  $$;
REVOKE ALL ON FUNCTION orvane_bind_session(uuid, text) FROM PUBLIC;
