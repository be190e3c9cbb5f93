-- A stream made by a sign-in that proved none of the account's computers is
-- marked so: the account's own computers leave it alone, and a new password
-- takes it away with what it holds. Streams made before the mark keep the
-- standing they had.
ALTER TABLE orvane_streams ADD COLUMN IF NOT EXISTS made_up boolean NOT NULL DEFAULT false;

-- The bodies are in their files under functions/, applied after this file.
CREATE FUNCTION orvane_stream_made_up() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NEW; END $$;
CREATE TRIGGER stream_made_up BEFORE INSERT OR UPDATE ON orvane_streams
  FOR EACH ROW EXECUTE FUNCTION orvane_stream_made_up();

-- Each stream keeps when anything a computer's pass reads of it last moved:
-- an operation, a roster, a key, a member, an invite, a member's published
-- identity, its stop. A computer lists the streams with it and reads only
-- those that moved since it last read them, so streams nothing happens in
-- cost an idle turn nothing but their line in the listing.
CREATE SEQUENCE IF NOT EXISTS orvane_stream_moves;
ALTER TABLE orvane_streams ADD COLUMN IF NOT EXISTS moved bigint NOT NULL DEFAULT nextval('orvane_stream_moves');
-- New streams take theirs in orvane_stream_made_up: callers use no sequence.
ALTER TABLE orvane_streams ALTER COLUMN moved SET DEFAULT 0;
CREATE FUNCTION orvane_stream_moved() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; END $$;
CREATE FUNCTION orvane_identity_moved() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; END $$;
CREATE TRIGGER share_ops_moved AFTER INSERT ON orvane_share_ops REFERENCING NEW TABLE AS moved_rows
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_stream_moved();
CREATE TRIGGER rosters_moved_in AFTER INSERT ON orvane_rosters REFERENCING NEW TABLE AS moved_rows
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_stream_moved();
CREATE TRIGGER rosters_moved AFTER UPDATE ON orvane_rosters REFERENCING NEW TABLE AS moved_rows
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_stream_moved();
CREATE TRIGGER share_keys_moved_in AFTER INSERT ON orvane_share_keys REFERENCING NEW TABLE AS moved_rows
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_stream_moved();
CREATE TRIGGER share_keys_moved AFTER UPDATE ON orvane_share_keys REFERENCING NEW TABLE AS moved_rows
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_stream_moved();
CREATE TRIGGER share_keys_moved_out AFTER DELETE ON orvane_share_keys REFERENCING OLD TABLE AS moved_rows
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_stream_moved();
CREATE TRIGGER members_moved_in AFTER INSERT ON orvane_stream_members REFERENCING NEW TABLE AS moved_rows
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_stream_moved();
CREATE TRIGGER members_moved AFTER UPDATE ON orvane_stream_members REFERENCING NEW TABLE AS moved_rows
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_stream_moved();
CREATE TRIGGER members_moved_out AFTER DELETE ON orvane_stream_members REFERENCING OLD TABLE AS moved_rows
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_stream_moved();
CREATE TRIGGER invites_moved_in AFTER INSERT ON orvane_invites REFERENCING NEW TABLE AS moved_rows
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_stream_moved();
CREATE TRIGGER invites_moved AFTER UPDATE ON orvane_invites REFERENCING NEW TABLE AS moved_rows
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_stream_moved();
CREATE TRIGGER invites_moved_out AFTER DELETE ON orvane_invites REFERENCING OLD TABLE AS moved_rows
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_stream_moved();
CREATE TRIGGER identities_moved_in AFTER INSERT ON orvane_identities REFERENCING NEW TABLE AS moved_rows
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_identity_moved();
CREATE TRIGGER identities_moved AFTER UPDATE ON orvane_identities REFERENCING NEW TABLE AS moved_rows
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_identity_moved();
