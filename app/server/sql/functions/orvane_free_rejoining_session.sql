-- A computer that rejoins under a new id removes its own old row: its sign-in
-- moves on to the next live row it named after that one and registered
-- itself. With none left, it stays bound to the removed row and ends with it
-- (zz_end_removed_sessions).
CREATE OR REPLACE FUNCTION orvane_free_rejoining_session() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_named bigint;
    v_next text;
  BEGIN
    IF NOT EXISTS (SELECT 1 FROM orvane_device_sessions
                   WHERE user_id = NEW.user_id AND family = orvane_session() AND device_id = NEW.device_id) THEN
      RETURN NEW;
    END IF;
    SELECT named INTO v_named FROM orvane_session_devices
    WHERE user_id = NEW.user_id AND family = orvane_session() AND device_id = NEW.device_id;
    SELECT s.device_id INTO v_next
    FROM orvane_session_devices s
    JOIN orvane_sync_devices d ON d.user_id = s.user_id AND d.device_id = s.device_id
    WHERE s.user_id = NEW.user_id AND s.family = orvane_session() AND s.named > coalesce(v_named, 0)
      AND d.revoked_at IS NULL AND s.proven
    ORDER BY s.named
    LIMIT 1;
    IF v_next IS NOT NULL THEN
      UPDATE orvane_device_sessions SET device_id = v_next
      WHERE user_id = NEW.user_id AND family = orvane_session();
    END IF;
    RETURN NEW;
  END
  $$;
