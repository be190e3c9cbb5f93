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

-- The device certificates' and identities' read policies asked, for every
-- row, whether the caller shares a stream with that row's account: a read
-- without a filter ran that over every account's rows. They now take the
-- accounts the caller shares with (and those an invite links it with) once,
-- as an array the planner looks up through each table's (user_id, …) index;
-- and the share tables' write policies take the caller's owned or writable
-- streams once a statement instead of a function of each row. No policy
-- hands a row's column to a function. An account holds a bounded number of
-- device certificates.
CREATE INDEX IF NOT EXISTS orvane_invites_email ON orvane_invites (email);
-- The caller and the accounts it shares a stream with now: its own current
-- memberships (not removed, access not run out, the stream not stopped) and
-- the members of those streams not removed. Read through the memberships'
-- (user_id) and (stream_id, user_id) indexes, so what it costs is what the
-- caller's own streams hold.
-- In PL/pgSQL, so that a connection plans it once, not every statement.
CREATE FUNCTION orvane_shared_accounts() RETURNS uuid[]
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp COST 100000
  AS $$
  BEGIN
    RETURN (
      SELECT array_agg(DISTINCT a) FROM (
        SELECT orvane_uid() AS a
        UNION ALL
        SELECT theirs.user_id FROM orvane_stream_members mine
        JOIN orvane_streams s ON s.stream_id = mine.stream_id AND s.stopped_at IS NULL
        JOIN orvane_stream_members theirs ON theirs.stream_id = mine.stream_id AND theirs.removed_at IS NULL
        WHERE mine.user_id = orvane_uid() AND mine.removed_at IS NULL
          AND (mine.access_until IS NULL OR mine.access_until > now())) AS shared
      WHERE a IS NOT NULL);
  END
  $$;
REVOKE ALL ON FUNCTION orvane_shared_accounts() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_shared_accounts() TO orvane_app;
-- The accounts an invite links the caller with: whoever took up one it made,
-- whoever made one it took up, and the inviter of an open mail invite to its
-- address, of streams not stopped and invites not withdrawn. Read through the
-- invites' (created_by), (accepted_by) and (email) indexes.
-- In PL/pgSQL, so that a connection plans it once, not every statement.
CREATE FUNCTION orvane_invite_linked_accounts() RETURNS uuid[]
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp COST 100000
  AS $$
  BEGIN
    RETURN (
      SELECT coalesce(array_agg(DISTINCT a), '{}') FROM (
        SELECT i.accepted_by AS a, i.stream_id FROM orvane_invites i
        WHERE i.created_by = orvane_uid() AND i.accepted_by IS NOT NULL AND i.status <> 'withdrawn'
        UNION ALL
        SELECT i.created_by, i.stream_id FROM orvane_invites i
        WHERE i.accepted_by = orvane_uid() AND i.status <> 'withdrawn'
        UNION ALL
        SELECT i.created_by, i.stream_id FROM orvane_invites i
        WHERE i.email = (SELECT email FROM auth_users WHERE id = orvane_uid())
          AND i.kind = 'email' AND i.status = 'open' AND i.expires_at > now()) AS linked
      JOIN orvane_streams s ON s.stream_id = linked.stream_id AND s.stopped_at IS NULL);
  END
  $$;
REVOKE ALL ON FUNCTION orvane_invite_linked_accounts() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_invite_linked_accounts() TO orvane_app;
-- The streams the caller may write now: of those it reads, the ones its role
-- there (the nearest membership up the groups) lets it push to.
CREATE FUNCTION orvane_writable_streams() RETURNS text[]
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp COST 100000
  AS $$
    SELECT coalesce(array_agg(s), '{}') FROM unnest(orvane_readable_streams()) AS s
    WHERE orvane_stream_role(s) IN ('owner', 'collaborator')
  $$;
REVOKE ALL ON FUNCTION orvane_writable_streams() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_writable_streams() TO orvane_app;
-- An account holds at most `device_certs_per_account` device certificates (a
-- computer needs one): whoever shares a stream with it reads them all. The
-- count is taken under a lock of the account's, so certificates written at
-- once count each other.
CREATE FUNCTION orvane_device_certs_cap() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_most bigint := coalesce(nullif(current_setting('orvane.device_certs_per_account', true), '')::bigint, 200);
    v_user uuid;
  BEGIN
    FOR v_user IN SELECT DISTINCT user_id FROM added ORDER BY user_id LOOP
      PERFORM pg_advisory_xact_lock(hashtextextended('orvane_device_certs:' || v_user::text, 0));
      IF (SELECT count(*) FROM orvane_device_certs c WHERE c.user_id = v_user) > v_most THEN
        RAISE EXCEPTION 'an account holds at most % device certificates', v_most USING ERRCODE = '23514';
      END IF;
    END LOOP;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_device_certs_cap() FROM PUBLIC;
CREATE TRIGGER device_certs_cap AFTER INSERT ON orvane_device_certs REFERENCING NEW TABLE AS added
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_device_certs_cap();

DROP POLICY read_shared ON orvane_device_certs;
CREATE POLICY read_shared ON orvane_device_certs FOR SELECT USING (user_id = ANY (orvane_shared_accounts()));
DROP POLICY read_related ON orvane_identities;
CREATE POLICY read_related ON orvane_identities FOR SELECT
  USING (user_id = ANY (orvane_shared_accounts() || orvane_invite_linked_accounts()));

DROP POLICY owner_changes ON orvane_invites;
CREATE POLICY owner_changes ON orvane_invites FOR UPDATE USING (stream_id = ANY (orvane_owned_streams()));
DROP POLICY owner_writes ON orvane_invites;
CREATE POLICY owner_writes ON orvane_invites FOR INSERT
  WITH CHECK (stream_id = ANY ((SELECT orvane_owned_streams())::text[]) AND created_by = orvane_uid());
DROP POLICY owner_writes ON orvane_rosters;
CREATE POLICY owner_writes ON orvane_rosters FOR INSERT WITH CHECK (stream_id = ANY ((SELECT orvane_owned_streams())::text[]));
DROP POLICY owner_changes ON orvane_share_keys;
CREATE POLICY owner_changes ON orvane_share_keys FOR UPDATE USING (stream_id = ANY (orvane_owned_streams()));
DROP POLICY owner_writes ON orvane_share_keys;
CREATE POLICY owner_writes ON orvane_share_keys FOR INSERT WITH CHECK (stream_id = ANY ((SELECT orvane_owned_streams())::text[]));
DROP POLICY owner_adds ON orvane_stream_members;
CREATE POLICY owner_adds ON orvane_stream_members FOR INSERT WITH CHECK (stream_id = ANY ((SELECT orvane_owned_streams())::text[]));
DROP POLICY owner_changes ON orvane_stream_members;
CREATE POLICY owner_changes ON orvane_stream_members FOR UPDATE USING (stream_id = ANY (orvane_owned_streams()));
DROP POLICY writer_adds ON orvane_share_ops;
CREATE POLICY writer_adds ON orvane_share_ops FOR INSERT
  WITH CHECK (user_id = orvane_uid() AND stream_id = ANY ((SELECT orvane_writable_streams())::text[]));
