-- A sign-in is bound to the first computer it names as itself; every computer
-- it names is kept in order, so removing its own row can move the binding on
-- to a later one and never drops it. Naming a row that exists already proves
-- nothing (its columns are readable by every sign-in of the account): such a
-- sign-in still falls with that row, but its binding never moves on to one.
CREATE OR REPLACE FUNCTION orvane_bind_session(p_user uuid, p_device text) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_proven boolean;
  BEGIN
    IF orvane_session() IS NULL OR p_user IS DISTINCT FROM orvane_uid() THEN
      RETURN;
    END IF;
    -- Of two sign-ins registering one new row at once, the second waits and finds it made.
    PERFORM pg_advisory_xact_lock(hashtext('orvane-device ' || p_user::text || ' ' || p_device));
    v_proven := NOT EXISTS (SELECT 1 FROM orvane_sync_devices WHERE user_id = p_user AND device_id = p_device);
    INSERT INTO orvane_session_devices (user_id, family, device_id, proven)
    VALUES (p_user, orvane_session(), p_device, v_proven)
    ON CONFLICT DO NOTHING;
    INSERT INTO orvane_device_sessions (user_id, family, device_id)
    VALUES (p_user, orvane_session(), p_device)
    ON CONFLICT DO NOTHING;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_bind_session(uuid, text) FROM PUBLIC;
