-- Deleting an account (its own deletion, or pruning a sign-up no one proved)
-- cascades into every table that references it, and a referencing column
-- without an index made each delete scan every account's rows there. Every
-- column that references another row now leads an index.
CREATE INDEX IF NOT EXISTS orvane_share_ops_user ON orvane_share_ops (user_id);
CREATE INDEX IF NOT EXISTS orvane_share_keys_recipient ON orvane_share_keys (recipient_id);
CREATE INDEX IF NOT EXISTS orvane_invites_created_by ON orvane_invites (created_by);
CREATE INDEX IF NOT EXISTS orvane_invites_accepted_by ON orvane_invites (accepted_by);
CREATE INDEX IF NOT EXISTS orvane_link_requests_user ON orvane_link_requests (user_id);
CREATE INDEX IF NOT EXISTS auth_refresh_tokens_user ON auth_refresh_tokens (user_id);

-- A renewal is told whether the token shown carries the server's own tag,
-- so that only a token the server gave out can end its sign-in.
DROP FUNCTION IF EXISTS auth_rotate(uuid, bytea, bytea, bytea, bigint);
