-- The caps on what a device row stores test what an insert writes and what an
-- update changes, so a row stored before the caps can still be removed.
CREATE OR REPLACE FUNCTION orvane_device_row_caps() RETURNS trigger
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
