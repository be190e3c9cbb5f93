-- A sign-in is bound to the first computer it names as itself; every computer
-- it names is kept in order, so removing its own row can move the binding on
-- to a later one and never drops it.
CREATE OR REPLACE FUNCTION orvane_bind_session(p_user uuid, p_device text) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    IF orvane_session() IS NULL OR p_user IS DISTINCT FROM orvane_uid() THEN
      RETURN;
    END IF;
    INSERT INTO orvane_session_devices (user_id, family, device_id)
    VALUES (p_user, orvane_session(), p_device)
    ON CONFLICT DO NOTHING;
    INSERT INTO orvane_device_sessions (user_id, family, device_id)
    VALUES (p_user, orvane_session(), p_device)
    ON CONFLICT DO NOTHING;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_bind_session(uuid, text) FROM PUBLIC;
