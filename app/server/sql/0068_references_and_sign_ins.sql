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

-- A shared stream's quota counted its seq, which never goes down: one budget
-- for all its writers, never given back, so one collaborator could end the
-- owner's list for good. It now counts what the stream holds of each writer,
-- kept on a row per stream and writer, so what a removed member wrote stops
-- counting.
CREATE TABLE orvane_share_op_counts (
  stream_id text NOT NULL REFERENCES orvane_streams(stream_id) ON DELETE CASCADE,
  user_id   uuid NOT NULL REFERENCES auth_users(id) ON DELETE CASCADE,
  ops       bigint NOT NULL DEFAULT 0,
  PRIMARY KEY (stream_id, user_id)
);
CREATE INDEX orvane_share_op_counts_user ON orvane_share_op_counts (user_id);
-- Only the functions that count and read it, which run as its owner, touch it.
ALTER TABLE orvane_share_op_counts ENABLE ROW LEVEL SECURITY;
INSERT INTO orvane_share_op_counts (stream_id, user_id, ops)
SELECT stream_id, user_id, count(*) FROM orvane_share_ops GROUP BY stream_id, user_id;

CREATE FUNCTION orvane_count_share_ops() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    INSERT INTO orvane_share_op_counts AS c (stream_id, user_id, ops)
    SELECT stream_id, user_id, count(*) FROM added GROUP BY stream_id, user_id
    ON CONFLICT (stream_id, user_id) DO UPDATE SET ops = c.ops + excluded.ops;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_count_share_ops() FROM PUBLIC;
CREATE TRIGGER count_share_ops AFTER INSERT ON orvane_share_ops REFERENCING NEW TABLE AS added
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_count_share_ops();
