-- A device row keeps its id and account; once removed it stays removed, at the
-- time of its first removal (the time other computers judge its operations by).
-- That time is never before an operation the server already holds of the
-- computer: the remover's clock may be behind the server's.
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
    ELSIF NEW.revoked_at IS NOT NULL THEN
      NEW.revoked_at := greatest(NEW.revoked_at, (SELECT max(o.created_at) FROM orvane_sync_ops o
                                                  WHERE o.user_id = NEW.user_id AND o.device_id = NEW.device_id));
    END IF;
    RETURN NEW;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_keep_device_row() FROM PUBLIC;
