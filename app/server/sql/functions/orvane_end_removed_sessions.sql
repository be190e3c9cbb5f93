-- Removing a computer ends every sign-in that named it as itself. The
-- computer that removes its own old row while rejoining is not the one
-- removed (its binding was freed just before), so its sign-in goes on.
CREATE OR REPLACE FUNCTION orvane_end_removed_sessions() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_family uuid;
  BEGIN
    FOR v_family IN
      SELECT s.family FROM orvane_device_sessions s
      WHERE s.user_id = NEW.user_id AND s.device_id = NEW.device_id AND s.family IS DISTINCT FROM orvane_session()
    LOOP
      UPDATE auth_refresh_tokens SET revoked = true
      WHERE user_id = NEW.user_id AND family = v_family AND NOT revoked;
      -- Its realtime sockets close their topics at once, in every server process.
      PERFORM pg_notify('orvane_live', json_build_object('s', v_family)::text);
    END LOOP;
    RETURN NEW;
  END
  $$;
