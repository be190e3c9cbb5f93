-- A mailed code proves the address only in the hands of whoever asked for
-- it. Each code now keeps the digest of a key its asker was given with the
-- answer, and the network group it was asked from: a later request, by
-- anyone, never replaces another asker's live code, a sign-up's code sets
-- only that sign-up's password, and guesses are counted by the code and by
-- the network that asked for it. A code asked for before this file names no
-- asker and matches no check: its asker asks again.
ALTER TABLE auth_email_codes ADD COLUMN IF NOT EXISTS key_hash bytea, ADD COLUMN IF NOT EXISTS asked_from text;
ALTER TABLE auth_code_decoys ADD COLUMN IF NOT EXISTS key_hash bytea, ADD COLUMN IF NOT EXISTS asked_from text;
CREATE INDEX IF NOT EXISTS auth_email_codes_key ON auth_email_codes (user_id, kind, key_hash);
CREATE INDEX IF NOT EXISTS auth_code_decoys_asker ON auth_code_decoys (email, kind, key_hash);

-- The check and the issue take the key and the network now; the check says
-- which budget it counted against. The verify step is part of the check.
DROP FUNCTION IF EXISTS auth_code_check(text, text, bytea, integer, integer, integer);
DROP FUNCTION IF EXISTS auth_code_issue(text, text, bytea, integer, text, jsonb);
DROP FUNCTION IF EXISTS auth_code_verify(text, text, bytea, integer);

-- A sign-in binds to a computer only by registering a row that did not exist
-- yet (or a link request for one). One that names an existing row without
-- proof that it is that computer still falls with that row, but gains
-- nothing of it: its binding never moves on to such a row.
ALTER TABLE orvane_session_devices ADD COLUMN IF NOT EXISTS proven boolean NOT NULL DEFAULT true;
