-- A stream made by a sign-in that proved none of the account's computers is
-- marked so: the account's own computers leave it alone, and a new password
-- takes it away with what it holds. Streams made before the mark keep the
-- standing they had.
ALTER TABLE orvane_streams ADD COLUMN IF NOT EXISTS made_up boolean NOT NULL DEFAULT false;

-- The bodies are in their files under functions/, applied after this file.
CREATE FUNCTION orvane_stream_made_up() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NEW; END $$;
CREATE TRIGGER stream_made_up BEFORE INSERT OR UPDATE ON orvane_streams
  FOR EACH ROW EXECUTE FUNCTION orvane_stream_made_up();
