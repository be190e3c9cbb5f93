-- An account could leave any number of open invites at an address, and the
-- address read them all; every member of a group reads each list in it, and
-- every member of a stream each of its epochs' keys; an account accepted any
-- number of made-up documents. Each of these is now bounded by a trigger:
-- open invites per inviter and per inviter and address, lists not stopped
-- per group, key epochs per stream, and document acceptances per account.

-- The bodies are in their files under functions/, applied after this file.
CREATE FUNCTION orvane_invites_cap() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; END $$;
CREATE FUNCTION orvane_group_lists_cap() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; END $$;
CREATE FUNCTION orvane_stream_epochs_cap() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; END $$;
CREATE FUNCTION orvane_documents_cap() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NULL; END $$;

CREATE TRIGGER invites_cap AFTER INSERT ON orvane_invites REFERENCING NEW TABLE AS added
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_invites_cap();
CREATE TRIGGER group_lists_cap AFTER INSERT ON orvane_streams REFERENCING NEW TABLE AS added
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_group_lists_cap();
CREATE TRIGGER stream_epochs_cap AFTER INSERT ON orvane_share_keys REFERENCING NEW TABLE AS added
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_stream_epochs_cap();
CREATE TRIGGER documents_cap AFTER INSERT ON orvane_document_acceptance REFERENCING NEW TABLE AS added
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_documents_cap();

-- What one inviter left at an address before the bound: its newest open ones
-- within the bound stay, the others are let go.
DELETE FROM orvane_invites WHERE invite_id IN (
  SELECT invite_id FROM (
    SELECT invite_id, row_number() OVER (PARTITION BY created_by, email ORDER BY created_at DESC, invite_id) AS nth
    FROM orvane_invites WHERE kind = 'email' AND status = 'open' AND expires_at > now()) AS ranked
  WHERE nth > 20);
