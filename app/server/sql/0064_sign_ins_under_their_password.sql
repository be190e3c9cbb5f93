-- A sign-in lives only under the password it was started with. Each account
-- counts its passwords, and each sign-in keeps the count it began under: a
-- start and a renewal compare the two under a share lock of the account's
-- row, which a new password's update waits for (and the other way round),
-- and every request's check compares them too.
ALTER TABLE auth_users ADD COLUMN IF NOT EXISTS password_generation bigint NOT NULL DEFAULT 0;
ALTER TABLE auth_refresh_tokens ADD COLUMN IF NOT EXISTS password_generation bigint NOT NULL DEFAULT 0;

-- A code asked for with a key is checked only with that key: a guess sent
-- without one never reaches it.
ALTER TABLE auth_email_codes ADD COLUMN IF NOT EXISTS keyed boolean NOT NULL DEFAULT false;
ALTER TABLE auth_code_decoys ADD COLUMN IF NOT EXISTS keyed boolean NOT NULL DEFAULT false;

-- The networks (IPv4 /24, IPv6 /48) an account signed in from. Past the
-- bounds a stranger can fill (wrong passwords over all networks, codes mailed
-- to the address), such a network keeps its way in.
CREATE TABLE IF NOT EXISTS auth_sign_in_networks (
  user_id   uuid NOT NULL REFERENCES auth_users(id) ON DELETE CASCADE,
  network   text NOT NULL,
  signed_in timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (user_id, network)
);
ALTER TABLE auth_sign_in_networks ENABLE ROW LEVEL SECURITY;

-- Their files make the forms that take the password checked, the
-- network signed in from and whether a code was asked for with a key.
DROP FUNCTION IF EXISTS auth_start_family(uuid, bytea);
DROP FUNCTION IF EXISTS auth_code_issue(text, text, bytea, integer, text, jsonb, bytea, text);
