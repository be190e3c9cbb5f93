-- A sign-in proves it is a computer of the account by signing its binding with
-- that computer's device key; naming a row proves nothing, as every sign-in of
-- the account reads them all. Bindings made before proofs keep the standing
-- they had.
ALTER TABLE orvane_session_devices ADD COLUMN IF NOT EXISTS signed boolean NOT NULL DEFAULT true;
ALTER TABLE orvane_session_devices ALTER COLUMN signed SET DEFAULT false;

-- A sign-in made with an earlier one's token takes that one's proof along, so
-- it is told which sign-in that was.
DROP FUNCTION IF EXISTS auth_bind_held(uuid, uuid, text[]);

-- The bodies are in their files under functions/, applied after this file.
CREATE FUNCTION auth_bind_held(p_user uuid, p_family uuid, p_devices text[], p_held_family uuid, p_held_token bytea)
  RETURNS void LANGUAGE sql AS $$ SELECT NULL::void $$;
