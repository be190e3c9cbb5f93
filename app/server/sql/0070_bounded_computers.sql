-- An account holds a bounded number of computers and of list keys, and what a
-- sign-in with no proof of a computer of the account made (a thief's, with a
-- leaked password) is told apart, so that a new password drops it and the
-- bounds make room from it.

-- A computer made by a sign-in bound to no computer of the account that was
-- made with proof, while the account had one: it proves nothing.
ALTER TABLE orvane_sync_devices ADD COLUMN IF NOT EXISTS made_up boolean NOT NULL DEFAULT false;
-- The sign-in a list key was written in, and whether that sign-in was bound to
-- no computer made with proof.
ALTER TABLE orvane_sync_list_keys ADD COLUMN IF NOT EXISTS written_in uuid,
  ADD COLUMN IF NOT EXISTS made_up boolean NOT NULL DEFAULT false;

-- The bodies are in their files under functions/, applied after this file.
CREATE FUNCTION orvane_device_rows_cap() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; END $$;
CREATE FUNCTION orvane_list_keys_cap() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; END $$;
CREATE FUNCTION orvane_list_key_writer() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NEW; END $$;

CREATE TRIGGER device_rows_cap AFTER INSERT ON orvane_sync_devices REFERENCING NEW TABLE AS added
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_device_rows_cap();
CREATE TRIGGER list_key_writer BEFORE INSERT ON orvane_sync_list_keys
  FOR EACH ROW EXECUTE FUNCTION orvane_list_key_writer();
CREATE TRIGGER list_keys_cap AFTER INSERT ON orvane_sync_list_keys REFERENCING NEW TABLE AS added
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_list_keys_cap();
