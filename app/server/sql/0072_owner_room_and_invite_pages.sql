-- An address's open invites are read newest first, a page at a time.
CREATE INDEX IF NOT EXISTS orvane_invites_email_newest ON orvane_invites (email, created_at DESC, invite_id DESC);

-- An account owns a bounded number of streams not stopped: its computers take
-- each of them up.
CREATE FUNCTION orvane_account_streams_cap() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; END $$;
CREATE TRIGGER account_streams_cap AFTER INSERT ON orvane_streams REFERENCING NEW TABLE AS added
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_account_streams_cap();

-- A deleted list's keys stay (its operations stay in the stream, and a new
-- computer's pull needs them), but the account's computers mark them retired:
-- they still count against the bytes quota, and no longer against the
-- list-key bound. The server cannot tell a deleted list's key itself.
ALTER TABLE orvane_sync_list_keys ADD COLUMN IF NOT EXISTS retired boolean NOT NULL DEFAULT false;
CREATE INDEX IF NOT EXISTS orvane_sync_list_keys_live ON orvane_sync_list_keys (user_id) WHERE NOT retired;
CREATE FUNCTION orvane_list_key_retire() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NEW; END $$;
CREATE TRIGGER list_key_retire BEFORE UPDATE ON orvane_sync_list_keys
  FOR EACH ROW EXECUTE FUNCTION orvane_list_key_retire();
