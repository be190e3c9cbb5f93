-- A computer's row holds the public keys every other computer needs, for good,
-- to read what it wrote, and its certificate is what a member checks its shared
-- rows by: neither gives way at a bound once the computer wrote an operation.

ALTER TABLE orvane_sync_devices ADD COLUMN IF NOT EXISTS wrote boolean NOT NULL DEFAULT false;
UPDATE orvane_sync_devices r SET wrote = true
FROM (SELECT user_id, device_id FROM orvane_sync_ops
      UNION SELECT user_id, device_id FROM orvane_share_ops) w
WHERE r.user_id = w.user_id AND r.device_id = w.device_id AND NOT r.wrote;

-- A certificate whose computer's row went before rows were kept that way is
-- still kept while the shared streams hold that computer's operations.
CREATE INDEX IF NOT EXISTS orvane_share_ops_writer ON orvane_share_ops (user_id, device_id);
DROP INDEX IF EXISTS orvane_share_ops_user;

-- The body is in its file under functions/, applied after this file.
CREATE FUNCTION orvane_mark_writers(p_user uuid, p_devices text[]) RETURNS void
  LANGUAGE sql AS $$ SELECT NULL::void $$;
