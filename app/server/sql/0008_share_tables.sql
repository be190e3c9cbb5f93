-- Shared lists and groups. The server keeps sealed bytes it cannot read and
-- decides only who reads and writes which stream: current members read, the
-- owner and collaborators write, the owner alone changes the roster, keys,
-- members and invites. A member's reads end the moment it is removed, its
-- access runs out or the stream stops.

CREATE TABLE orvane_identities (
  user_id      uuid PRIMARY KEY DEFAULT orvane_uid() REFERENCES auth_users(id) ON DELETE CASCADE,
  generation   bigint NOT NULL CHECK (generation >= 0),
  x25519_pub   text NOT NULL,
  ed25519_pub  text NOT NULL,
  mlkem_pub    text NOT NULL,
  display_name text CHECK (length(display_name) <= 200)
);

CREATE TABLE orvane_identity_secrets (
  user_id    uuid PRIMARY KEY DEFAULT orvane_uid() REFERENCES auth_users(id) ON DELETE CASCADE,
  generation bigint NOT NULL CHECK (generation >= 0),
  wrapped    text NOT NULL
);

CREATE TABLE orvane_device_certs (
  user_id    uuid NOT NULL DEFAULT orvane_uid() REFERENCES auth_users(id) ON DELETE CASCADE,
  device_id  text NOT NULL,
  generation bigint NOT NULL,
  device_pub text NOT NULL,
  issued_at  bigint NOT NULL,
  cert_sig   text NOT NULL,
  PRIMARY KEY (user_id, device_id, generation)
);

CREATE TABLE orvane_streams (
  stream_id       text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  kind            text NOT NULL CHECK (kind IN ('list', 'group')),
  owner_id        uuid NOT NULL DEFAULT orvane_uid() REFERENCES auth_users(id) ON DELETE CASCADE,
  group_stream_id text REFERENCES orvane_streams(stream_id) ON DELETE CASCADE,
  last_seq        bigint NOT NULL DEFAULT 0,
  stopped_at      timestamptz,
  created_at      timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE orvane_stream_members (
  stream_id    text NOT NULL REFERENCES orvane_streams(stream_id) ON DELETE CASCADE,
  user_id      uuid NOT NULL REFERENCES auth_users(id) ON DELETE CASCADE,
  role         text NOT NULL CHECK (role IN ('owner', 'collaborator', 'viewer')),
  access_until timestamptz,
  removed_at   timestamptz,
  invite_id    text,
  PRIMARY KEY (stream_id, user_id)
);
CREATE INDEX orvane_stream_members_user ON orvane_stream_members (user_id);

CREATE TABLE orvane_share_keys (
  stream_id    text NOT NULL REFERENCES orvane_streams(stream_id) ON DELETE CASCADE,
  epoch        bigint NOT NULL,
  recipient_id uuid NOT NULL REFERENCES auth_users(id) ON DELETE CASCADE,
  sealed       text NOT NULL,
  sig          text NOT NULL,
  PRIMARY KEY (stream_id, epoch, recipient_id)
);

CREATE TABLE orvane_rosters (
  stream_id text NOT NULL REFERENCES orvane_streams(stream_id) ON DELETE CASCADE,
  version   bigint NOT NULL,
  roster    jsonb NOT NULL,
  sig       text NOT NULL,
  PRIMARY KEY (stream_id, version)
);

CREATE TABLE orvane_invites (
  invite_id       text PRIMARY KEY DEFAULT gen_random_uuid()::text CHECK (length(invite_id) BETWEEN 16 AND 64),
  stream_id       text NOT NULL REFERENCES orvane_streams(stream_id) ON DELETE CASCADE,
  kind            text NOT NULL CHECK (kind IN ('link', 'email')),
  role            text NOT NULL CHECK (role IN ('collaborator', 'viewer')),
  status          text NOT NULL DEFAULT 'open' CHECK (status IN ('open', 'accepted', 'withdrawn')),
  email           text,
  inviter_name    text CHECK (length(inviter_name) <= 200),
  link_sealed     text,
  link_proof_hash text CHECK (link_proof_hash ~ '^[0-9a-f]{64}$'),
  bind            text,
  accepted_by     uuid REFERENCES auth_users(id) ON DELETE SET NULL,
  access_until    timestamptz,
  expires_at      timestamptz NOT NULL,
  created_by      uuid NOT NULL DEFAULT orvane_uid() REFERENCES auth_users(id) ON DELETE CASCADE,
  created_at      timestamptz NOT NULL DEFAULT now(),
  CHECK (kind <> 'link' OR link_proof_hash IS NOT NULL),
  CHECK (kind <> 'email' OR email IS NOT NULL)
);

CREATE TABLE orvane_share_ops (
  stream_id  text NOT NULL REFERENCES orvane_streams(stream_id) ON DELETE CASCADE,
  seq        bigint NOT NULL,
  user_id    uuid NOT NULL DEFAULT orvane_uid() REFERENCES auth_users(id) ON DELETE CASCADE,
  device_id  text NOT NULL,
  op_id      text NOT NULL,
  epoch      bigint NOT NULL,
  hlc        text NOT NULL,
  ciphertext text NOT NULL,
  sig        text NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (stream_id, seq),
  UNIQUE (stream_id, op_id)
);

-- Who the caller is to a stream. SECURITY DEFINER so that the policies
-- below can ask without running into their own tables' policies.
CREATE FUNCTION orvane_stream_role(p_stream text) RETURNS text
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    WITH RECURSIVE chain AS (
      SELECT s.stream_id, s.group_stream_id, 0 AS depth FROM orvane_streams s
      WHERE s.stream_id = p_stream AND s.stopped_at IS NULL
      UNION ALL
      SELECT g.stream_id, g.group_stream_id, chain.depth + 1 FROM orvane_streams g
      JOIN chain ON g.stream_id = chain.group_stream_id
      WHERE g.stopped_at IS NULL AND chain.depth < 4
    )
    SELECT m.role FROM chain
    JOIN orvane_stream_members m ON m.stream_id = chain.stream_id
    WHERE m.user_id = orvane_uid() AND m.removed_at IS NULL AND (m.access_until IS NULL OR m.access_until > now())
    ORDER BY chain.depth LIMIT 1
  $$;

CREATE FUNCTION orvane_is_member(p_stream text) RETURNS boolean
  LANGUAGE sql STABLE AS $$ SELECT orvane_stream_role(p_stream) IS NOT NULL $$;
CREATE FUNCTION orvane_can_write(p_stream text) RETURNS boolean
  LANGUAGE sql STABLE AS $$ SELECT coalesce(orvane_stream_role(p_stream) IN ('owner', 'collaborator'), false) $$;
CREATE FUNCTION orvane_is_owner(p_stream text) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT EXISTS (SELECT 1 FROM orvane_streams WHERE stream_id = p_stream AND owner_id = orvane_uid()
                       AND stopped_at IS NULL) $$;
-- Whether the caller and another account are both current members of a stream.
CREATE FUNCTION orvane_shares_with(p_user uuid) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT EXISTS (
      SELECT 1 FROM orvane_stream_members mine
      JOIN orvane_stream_members theirs ON theirs.stream_id = mine.stream_id
      JOIN orvane_streams s ON s.stream_id = mine.stream_id AND s.stopped_at IS NULL
      WHERE mine.user_id = orvane_uid() AND theirs.user_id = p_user
        AND mine.removed_at IS NULL AND theirs.removed_at IS NULL
        AND (mine.access_until IS NULL OR mine.access_until > now()))
  $$;

ALTER TABLE orvane_identities ENABLE ROW LEVEL SECURITY;
CREATE POLICY read_any ON orvane_identities FOR SELECT USING (orvane_uid() IS NOT NULL);
CREATE POLICY write_own ON orvane_identities FOR INSERT WITH CHECK (user_id = orvane_uid());
CREATE POLICY change_own ON orvane_identities FOR UPDATE USING (user_id = orvane_uid()) WITH CHECK (user_id = orvane_uid());

ALTER TABLE orvane_identity_secrets ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_rows ON orvane_identity_secrets USING (user_id = orvane_uid()) WITH CHECK (user_id = orvane_uid());

ALTER TABLE orvane_device_certs ENABLE ROW LEVEL SECURITY;
CREATE POLICY read_shared ON orvane_device_certs FOR SELECT
  USING (user_id = orvane_uid() OR orvane_shares_with(user_id));
CREATE POLICY write_own ON orvane_device_certs FOR INSERT WITH CHECK (user_id = orvane_uid());

ALTER TABLE orvane_streams ENABLE ROW LEVEL SECURITY;
CREATE POLICY read_member ON orvane_streams FOR SELECT USING (owner_id = orvane_uid() OR orvane_is_member(stream_id));
CREATE POLICY create_own ON orvane_streams FOR INSERT WITH CHECK (owner_id = orvane_uid());
CREATE POLICY change_own ON orvane_streams FOR UPDATE USING (owner_id = orvane_uid()) WITH CHECK (owner_id = orvane_uid());

ALTER TABLE orvane_stream_members ENABLE ROW LEVEL SECURITY;
CREATE POLICY read_member ON orvane_stream_members FOR SELECT USING (orvane_is_member(stream_id));
CREATE POLICY owner_adds ON orvane_stream_members FOR INSERT WITH CHECK (orvane_is_owner(stream_id));
CREATE POLICY owner_changes ON orvane_stream_members FOR UPDATE USING (orvane_is_owner(stream_id));
CREATE POLICY member_leaves ON orvane_stream_members FOR UPDATE USING (user_id = orvane_uid() AND role <> 'owner');

ALTER TABLE orvane_share_keys ENABLE ROW LEVEL SECURITY;
CREATE POLICY read_own_copy ON orvane_share_keys FOR SELECT
  USING (orvane_is_owner(stream_id) OR (recipient_id = orvane_uid() AND orvane_is_member(stream_id)));
CREATE POLICY owner_writes ON orvane_share_keys FOR INSERT WITH CHECK (orvane_is_owner(stream_id));
CREATE POLICY owner_changes ON orvane_share_keys FOR UPDATE USING (orvane_is_owner(stream_id));

ALTER TABLE orvane_rosters ENABLE ROW LEVEL SECURITY;
CREATE POLICY read_member ON orvane_rosters FOR SELECT USING (orvane_is_member(stream_id));
CREATE POLICY owner_writes ON orvane_rosters FOR INSERT WITH CHECK (orvane_is_owner(stream_id));

ALTER TABLE orvane_invites ENABLE ROW LEVEL SECURITY;
CREATE POLICY owner_reads ON orvane_invites FOR SELECT USING (orvane_is_owner(stream_id));
CREATE POLICY owner_writes ON orvane_invites FOR INSERT WITH CHECK (orvane_is_owner(stream_id) AND created_by = orvane_uid());
CREATE POLICY owner_changes ON orvane_invites FOR UPDATE USING (orvane_is_owner(stream_id));

ALTER TABLE orvane_share_ops ENABLE ROW LEVEL SECURITY;
CREATE POLICY read_member ON orvane_share_ops FOR SELECT USING (orvane_is_member(stream_id));
CREATE POLICY writer_adds ON orvane_share_ops FOR INSERT WITH CHECK (user_id = orvane_uid() AND orvane_can_write(stream_id));

GRANT SELECT, INSERT, UPDATE ON orvane_identities, orvane_identity_secrets TO orvane_app;
GRANT SELECT, INSERT ON orvane_device_certs, orvane_rosters, orvane_share_ops TO orvane_app;
GRANT SELECT, INSERT, UPDATE ON orvane_streams, orvane_stream_members, orvane_share_keys TO orvane_app;
GRANT SELECT, INSERT ON orvane_invites TO orvane_app;
GRANT UPDATE (status, link_sealed) ON orvane_invites TO orvane_app;
GRANT EXECUTE ON FUNCTION orvane_stream_role(text), orvane_is_member(text), orvane_can_write(text),
  orvane_is_owner(text), orvane_shares_with(uuid) TO orvane_app;
