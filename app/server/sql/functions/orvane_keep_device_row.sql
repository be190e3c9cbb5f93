-- A device row keeps its id and account; once removed it stays removed, at the
-- time of its first removal (the time other computers judge its operations by).
CREATE OR REPLACE FUNCTION orvane_keep_device_row() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  BEGIN
    IF NEW.device_id IS DISTINCT FROM OLD.device_id OR NEW.user_id IS DISTINCT FROM OLD.user_id THEN
      RAISE EXCEPTION 'a computer''s row keeps its device id' USING ERRCODE = '42501';
    END IF;
    IF OLD.revoked_at IS NOT NULL THEN
      IF NEW.revoked_at IS NULL THEN
        RAISE EXCEPTION 'a removed computer stays removed' USING ERRCODE = '42501';
      END IF;
      NEW.revoked_at := OLD.revoked_at;
    END IF;
    RETURN NEW;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_keep_device_row() FROM PUBLIC;
