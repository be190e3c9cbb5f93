-- Every table carries the owning account and one policy tying each row to
-- the request's verified user, for reading and for writing.
CREATE TABLE profiles (
  id         uuid PRIMARY KEY DEFAULT orvane_uid() REFERENCES auth_users(id) ON DELETE CASCADE,
  full_name  text NOT NULL DEFAULT '' CHECK (length(full_name) <= 500),
  country    text CHECK (length(country) <= 64),
  updated_at timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE orvane_sync_account (
  user_id        uuid PRIMARY KEY DEFAULT orvane_uid() REFERENCES auth_users(id) ON DELETE CASCADE,
  vault_id       text NOT NULL,
  ark_kcv        text NOT NULL,
  recovery_entry jsonb,
  ark_generation bigint NOT NULL,
  schema_version bigint NOT NULL,
  row_mac        text NOT NULL DEFAULT '',
  created_at     timestamptz NOT NULL DEFAULT now(),
  updated_at     timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE orvane_sync_devices (
  user_id        uuid NOT NULL DEFAULT orvane_uid() REFERENCES auth_users(id) ON DELETE CASCADE,
  device_id      text NOT NULL,
  name           text NOT NULL,
  x25519_pub     text NOT NULL,
  ed25519_pub    text NOT NULL,
  mlkem_pub      text NOT NULL DEFAULT '',
  row_mac        text NOT NULL DEFAULT '',
  mac_generation bigint NOT NULL DEFAULT 1,
  enrolled_at    timestamptz,
  last_seen      timestamptz,
  revoked_at     timestamptz,
  PRIMARY KEY (user_id, device_id)
);

CREATE TABLE orvane_sync_list_keys (
  user_id    uuid NOT NULL DEFAULT orvane_uid() REFERENCES auth_users(id) ON DELETE CASCADE,
  list_id    text NOT NULL,
  epoch      bigint NOT NULL,
  wrapped    text NOT NULL,
  created_by text NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (user_id, list_id, epoch)
);

CREATE TABLE orvane_link_requests (
  request_id       text PRIMARY KEY,
  user_id          uuid NOT NULL DEFAULT orvane_uid() REFERENCES auth_users(id) ON DELETE CASCADE,
  new_device_id    text NOT NULL,
  new_device_name  text NOT NULL,
  pake_msg_a       text NOT NULL,
  new_x25519_pub   text NOT NULL,
  new_ed25519_pub  text NOT NULL,
  new_mlkem_pub    text,
  status           text NOT NULL DEFAULT 'pending'
                   CHECK (status IN ('pending', 'confirming', 'confirmed', 'approved', 'refused', 'expired')),
  attempts         bigint NOT NULL DEFAULT 0,
  pake_msg_b       text,
  kem_ct           text,
  sealed_ark       text,
  sealer_device_id text,
  sealer_sig       text,
  confirm_new      text,
  refusal          text,
  created_at       timestamptz DEFAULT now(),
  expires_at       timestamptz DEFAULT now() + interval '10 minutes'
);

-- The account's own operation stream. `seq` comes from the counter row, which
-- a push holds locked until it commits, so seqs become visible in order.
CREATE TABLE orvane_sync_ops (
  user_id    uuid NOT NULL REFERENCES auth_users(id) ON DELETE CASCADE,
  seq        bigint NOT NULL,
  device_id  text NOT NULL,
  op_id      text NOT NULL,
  list_id    text NOT NULL,
  epoch      bigint NOT NULL,
  hlc        text NOT NULL,
  ciphertext text NOT NULL,
  sig        text NOT NULL,
  created_at timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (user_id, seq),
  UNIQUE (user_id, op_id)
);

CREATE TABLE orvane_sync_counters (
  user_id  uuid PRIMARY KEY REFERENCES auth_users(id) ON DELETE CASCADE,
  last_seq bigint NOT NULL DEFAULT 0
);

CREATE TABLE orvane_document_acceptance (
  user_id     uuid NOT NULL DEFAULT orvane_uid() REFERENCES auth_users(id) ON DELETE CASCADE,
  product     text NOT NULL,
  document    text NOT NULL,
  version     text NOT NULL,
  app_version text NOT NULL,
  accepted_at timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (user_id, product, document, version)
);

ALTER TABLE profiles ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_rows ON profiles USING (id = orvane_uid()) WITH CHECK (id = orvane_uid());

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['orvane_sync_account', 'orvane_sync_devices', 'orvane_sync_list_keys',
                           'orvane_link_requests', 'orvane_sync_ops', 'orvane_sync_counters',
                           'orvane_document_acceptance']
  LOOP
    EXECUTE format('ALTER TABLE %I ENABLE ROW LEVEL SECURITY', t);
    EXECUTE format('CREATE POLICY own_rows ON %I USING (user_id = orvane_uid()) WITH CHECK (user_id = orvane_uid())', t);
  END LOOP;
END
$$;

GRANT SELECT, INSERT, UPDATE, DELETE ON profiles, orvane_sync_account, orvane_sync_devices,
  orvane_sync_list_keys, orvane_link_requests TO orvane_app;
GRANT SELECT, INSERT ON orvane_sync_ops, orvane_document_acceptance TO orvane_app;
GRANT SELECT, INSERT, UPDATE ON orvane_sync_counters TO orvane_app;
