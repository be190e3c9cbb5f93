-- Sign-ups, guesses and sign-ins that outlive their owner's intent.

-- Definer functions granted to the service that nothing calls: one gave any
-- address's password hash.
DROP FUNCTION auth_family_live(uuid);
DROP FUNCTION auth_password_of(text);
DROP FUNCTION auth_signup(text, text, jsonb);

-- An unproven address may be signed up again, by its owner or by anyone. The
-- password (and metadata) that counts is the one given with the sign-up whose
-- code proves the address, so each sign-up code keeps its own.
ALTER TABLE auth_email_codes ADD COLUMN password_hash text, ADD COLUMN user_metadata jsonb;

-- A guess at a code costs only while a code is live. So that this says
-- nothing of who is registered, an address with no account (or a kind that
-- does not apply to it) gets a stand-in code when a code is asked for: it
-- lives, takes misses and is used up like a real one, and is never mailed.
CREATE TABLE auth_code_decoys (
  id         bigserial PRIMARY KEY,
  email      text NOT NULL,
  kind       text NOT NULL,
  expires_at timestamptz NOT NULL,
  used       boolean NOT NULL DEFAULT false,
  misses     integer NOT NULL DEFAULT 0
);
CREATE INDEX auth_code_decoys_key ON auth_code_decoys (email, kind);
CREATE INDEX auth_code_decoys_expiry ON auth_code_decoys (expires_at);
ALTER TABLE auth_code_decoys ENABLE ROW LEVEL SECURITY;

-- Its file makes the form that keeps a sign-up's password with its code.
DROP FUNCTION auth_code_issue(text, text, bytea, integer);

-- Its file makes the form that also refuses a sign-in unused for long.
DROP FUNCTION auth_rotate(bytea, bytea, bytea);
