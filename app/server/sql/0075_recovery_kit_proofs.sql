-- A computer opened with the Recovery Kit holds the account's keys but no row
-- the server already trusts. It proves itself with a signing key the
-- account's key derives, whose public half a computer of the account that
-- proved itself publishes in the account's row (and only such a one changes).
ALTER TABLE orvane_sync_account ADD COLUMN IF NOT EXISTS kit_key text;

-- The bodies are in their files under functions/, applied after this file.
CREATE FUNCTION orvane_proven_here(p_user uuid) RETURNS boolean LANGUAGE sql STABLE AS $$ SELECT false $$;
CREATE FUNCTION orvane_kit_key_put(args jsonb) RETURNS jsonb LANGUAGE sql AS $$ SELECT NULL::jsonb $$;
