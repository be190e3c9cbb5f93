-- A sign-in that ends (signed out, ended by a replayed refresh token or a new
-- password, its account deleted) has its realtime topics closed in every
-- server process. A removed computer's sign-in is left to the removal, which
-- says so.
CREATE OR REPLACE FUNCTION orvane_end_ended_sign_in() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    -- A removed computer's sign-in is told as a removal, by the removal itself.
    IF NOT EXISTS (SELECT 1 FROM orvane_device_sessions s
                   JOIN orvane_sync_devices d ON d.user_id = s.user_id AND d.device_id = s.device_id
                   WHERE s.user_id = OLD.user_id AND s.family = OLD.family AND d.revoked_at IS NOT NULL) THEN
      PERFORM pg_notify('orvane_live', json_build_object('s', OLD.family, 'r', 'this sign-in has ended; sign in again')::text);
    END IF;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_end_ended_sign_in() FROM PUBLIC;
