-- Removing a computer ends every sign-in bound to it, the running one too: a
-- computer that removes its own row while rejoining was moved on to its new
-- row just before (free_rejoining_session), and one with no other row ends.
CREATE OR REPLACE FUNCTION orvane_end_removed_sessions() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_family uuid;
  BEGIN
    FOR v_family IN
      SELECT s.family FROM orvane_device_sessions s
      WHERE s.user_id = NEW.user_id AND s.device_id = NEW.device_id
    LOOP
      UPDATE auth_sign_ins SET revoked = true
      WHERE user_id = NEW.user_id AND family = v_family AND NOT revoked;
      -- Its realtime sockets close their topics at once, in every server process.
      PERFORM pg_notify('orvane_live', json_build_object('s', v_family)::text);
    END LOOP;
    RETURN NEW;
  END
  $$;
