-- A computer opened with the Recovery Kit holds the account's keys but no row
-- the server already trusts. It proves itself with a signing key the
-- account's key derives, whose public half a computer of the account that
-- proved itself publishes in the account's row (and only such a one changes).
ALTER TABLE orvane_sync_account ADD COLUMN IF NOT EXISTS kit_key text;

-- The bodies are in their files under functions/, applied after this file.
CREATE FUNCTION orvane_proven_here(p_user uuid) RETURNS boolean LANGUAGE sql STABLE AS $$ SELECT false $$;
CREATE FUNCTION orvane_kit_key_put(args jsonb) RETURNS jsonb LANGUAGE sql AS $$ SELECT NULL::jsonb $$;

-- What a sign-in with no proof of a computer of the account writes from now
-- on: a new password drops it all (a stream carries its own mark, `made_up`). What was written before keeps the standing
-- it had.
ALTER TABLE orvane_sync_devices ADD COLUMN IF NOT EXISTS unproven boolean NOT NULL DEFAULT false;
ALTER TABLE orvane_sync_list_keys ADD COLUMN IF NOT EXISTS unproven boolean NOT NULL DEFAULT false;
ALTER TABLE orvane_device_certs ADD COLUMN IF NOT EXISTS unproven boolean NOT NULL DEFAULT false;
CREATE INDEX IF NOT EXISTS orvane_sync_devices_unproven ON orvane_sync_devices (user_id) WHERE unproven;
CREATE INDEX IF NOT EXISTS orvane_sync_list_keys_unproven ON orvane_sync_list_keys (user_id) WHERE unproven;
CREATE INDEX IF NOT EXISTS orvane_device_certs_unproven ON orvane_device_certs (user_id) WHERE unproven;

CREATE FUNCTION orvane_unproven_writer() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NEW; END $$;
CREATE TRIGGER device_cert_writer BEFORE INSERT ON orvane_device_certs
  FOR EACH ROW EXECUTE FUNCTION orvane_unproven_writer();
CREATE FUNCTION orvane_drop_unproven(p_user uuid) RETURNS void LANGUAGE sql AS $$ SELECT NULL::void $$;
