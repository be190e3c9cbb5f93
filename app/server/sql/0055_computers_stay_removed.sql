-- A sign-in is bound to a computer it cannot unbind itself, and a removed
-- computer's row is never live again. Before this file a sign-in that removed
-- its own row lost its binding, and a row could be made live again or renamed,
-- so the owner removing that computer later ended nothing.

-- Every computer a sign-in named as itself, in the order it named them. When a
-- sign-in removes the row it is bound to (rejoining under a new id), its
-- binding moves to the next live row it named; with none it ends.
CREATE TABLE orvane_session_devices (
  user_id   uuid NOT NULL REFERENCES auth_users(id) ON DELETE CASCADE,
  family    uuid NOT NULL,
  device_id text NOT NULL,
  named     bigserial NOT NULL,
  PRIMARY KEY (user_id, family, device_id)
);
ALTER TABLE orvane_session_devices ENABLE ROW LEVEL SECURITY;
-- Only the binding functions, which run as their owner, touch it.
INSERT INTO orvane_session_devices (user_id, family, device_id)
SELECT user_id, family, device_id FROM orvane_device_sessions;

-- A device row keeps its id and account, and once removed it stays removed,
-- at the time of its first removal (the time other computers judge its
-- operations by).
CREATE FUNCTION orvane_keep_device_row() RETURNS trigger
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

CREATE TRIGGER keep_device_row BEFORE UPDATE ON orvane_sync_devices
  FOR EACH ROW EXECUTE FUNCTION orvane_keep_device_row();

-- The caps on device rows looked at every new version of a row, so a row
-- stored before them (with a longer name, say) could not even be removed.
-- They now test what an insert writes and what an update changes.
ALTER TABLE orvane_sync_devices
  DROP CONSTRAINT orvane_sync_devices_device_id_at_most_200_bytes,
  DROP CONSTRAINT orvane_sync_devices_name_at_most_2048_bytes,
  DROP CONSTRAINT orvane_sync_devices_x25519_pub_at_most_1024_bytes,
  DROP CONSTRAINT orvane_sync_devices_ed25519_pub_at_most_1024_bytes,
  DROP CONSTRAINT orvane_sync_devices_mlkem_pub_at_most_8192_bytes,
  DROP CONSTRAINT orvane_sync_devices_row_mac_at_most_1024_bytes;

CREATE FUNCTION orvane_device_row_caps() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  DECLARE
    v_new jsonb := to_jsonb(NEW);
    v_old jsonb;
    cap record;
  BEGIN
    IF TG_OP = 'UPDATE' THEN
      v_old := to_jsonb(OLD);
    END IF;
    FOR cap IN SELECT * FROM (VALUES ('device_id', 200), ('name', 2048), ('x25519_pub', 1024),
                                     ('ed25519_pub', 1024), ('mlkem_pub', 8192), ('row_mac', 1024)) AS c(col, bytes)
    LOOP
      IF (v_old IS NULL OR (v_new->>cap.col) IS DISTINCT FROM (v_old->>cap.col))
         AND octet_length(v_new->>cap.col) > cap.bytes THEN
        RAISE EXCEPTION 'new row for relation "orvane_sync_devices" violates check constraint "%"',
          'orvane_sync_devices_' || cap.col || '_at_most_' || cap.bytes || '_bytes'
          USING ERRCODE = '23514';
      END IF;
    END LOOP;
    RETURN NEW;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_device_row_caps() FROM PUBLIC;

CREATE TRIGGER device_row_caps BEFORE INSERT OR UPDATE ON orvane_sync_devices
  FOR EACH ROW EXECUTE FUNCTION orvane_device_row_caps();

-- Sign-ins that lost their binding by removing their own row are found by
-- nothing any more: in an account that has removed a computer, every live
-- sign-in bound to none ends now, and signs in again.
DO $$
DECLARE
  v record;
BEGIN
  FOR v IN
    SELECT DISTINCT t.user_id, t.family FROM auth_refresh_tokens t
    WHERE NOT t.revoked
      AND EXISTS (SELECT 1 FROM orvane_sync_devices d WHERE d.user_id = t.user_id AND d.revoked_at IS NOT NULL)
      AND NOT EXISTS (SELECT 1 FROM orvane_device_sessions s WHERE s.user_id = t.user_id AND s.family = t.family)
  LOOP
    UPDATE auth_refresh_tokens SET revoked = true WHERE user_id = v.user_id AND family = v.family AND NOT revoked;
    PERFORM pg_notify('orvane_live', json_build_object('s', v.family)::text);
  END LOOP;
END
$$;
