-- Every value a client stores is capped at a good deal more than the largest
-- the program makes (a sealed operation is a few KiB; a sealed device name 396
-- characters of base64; an ML-KEM public key 2,092), and an account's stored
-- operation bytes count against a quota beside their number. The caps do not
-- look at rows stored before; every row written from now on is checked.
DO $$
DECLARE
  cap record;
BEGIN
  FOR cap IN SELECT * FROM (VALUES
    ('orvane_sync_ops', 'device_id', 200),
    ('orvane_sync_ops', 'op_id', 200),
    ('orvane_sync_ops', 'list_id', 200),
    ('orvane_sync_ops', 'hlc', 200),
    ('orvane_sync_ops', 'ciphertext', 1048576),
    ('orvane_sync_ops', 'sig', 1024),
    ('orvane_share_ops', 'device_id', 200),
    ('orvane_share_ops', 'op_id', 200),
    ('orvane_share_ops', 'hlc', 200),
    ('orvane_share_ops', 'ciphertext', 1048576),
    ('orvane_share_ops', 'sig', 1024),
    ('orvane_sync_account', 'vault_id', 200),
    ('orvane_sync_account', 'ark_kcv', 1024),
    ('orvane_sync_account', 'recovery_entry', 65536),
    ('orvane_sync_account', 'row_mac', 1024),
    ('orvane_sync_devices', 'device_id', 200),
    ('orvane_sync_devices', 'name', 2048),
    ('orvane_sync_devices', 'x25519_pub', 1024),
    ('orvane_sync_devices', 'ed25519_pub', 1024),
    ('orvane_sync_devices', 'mlkem_pub', 8192),
    ('orvane_sync_devices', 'row_mac', 1024),
    ('orvane_sync_list_keys', 'list_id', 200),
    ('orvane_sync_list_keys', 'wrapped', 16384),
    ('orvane_sync_list_keys', 'created_by', 200),
    ('orvane_link_requests', 'request_id', 200),
    ('orvane_link_requests', 'new_device_id', 200),
    ('orvane_link_requests', 'new_device_name', 2048),
    ('orvane_link_requests', 'pake_msg_a', 8192),
    ('orvane_link_requests', 'new_x25519_pub', 1024),
    ('orvane_link_requests', 'new_ed25519_pub', 1024),
    ('orvane_link_requests', 'new_mlkem_pub', 8192),
    ('orvane_link_requests', 'pake_msg_b', 8192),
    ('orvane_link_requests', 'kem_ct', 8192),
    ('orvane_link_requests', 'sealed_ark', 16384),
    ('orvane_link_requests', 'sealer_device_id', 200),
    ('orvane_link_requests', 'sealer_sig', 1024),
    ('orvane_link_requests', 'confirm_new', 8192),
    ('orvane_link_requests', 'refusal', 1024),
    ('orvane_document_acceptance', 'product', 200),
    ('orvane_document_acceptance', 'document', 200),
    ('orvane_document_acceptance', 'version', 200),
    ('orvane_document_acceptance', 'app_version', 200),
    ('orvane_identities', 'x25519_pub', 1024),
    ('orvane_identities', 'ed25519_pub', 1024),
    ('orvane_identities', 'mlkem_pub', 8192),
    ('orvane_identity_secrets', 'wrapped', 65536),
    ('orvane_device_certs', 'device_id', 200),
    ('orvane_device_certs', 'device_pub', 8192),
    ('orvane_device_certs', 'cert_sig', 1024),
    ('orvane_share_keys', 'sealed', 8192),
    ('orvane_share_keys', 'sig', 1024),
    ('orvane_rosters', 'roster', 1048576),
    ('orvane_rosters', 'sig', 1024),
    ('orvane_invites', 'email', 320),
    ('orvane_invites', 'link_sealed', 65536),
    ('orvane_invites', 'bind', 8192),
    ('orvane_stream_members', 'invite_id', 200),
    ('auth_users', 'user_metadata', 16384)
  ) AS t(tbl, col, bytes)
  LOOP
    EXECUTE format('ALTER TABLE %I ADD CONSTRAINT %I CHECK (octet_length(%I::text) <= %s) NOT VALID',
                   cap.tbl, cap.tbl || '_' || cap.col || '_at_most_' || cap.bytes || '_bytes', cap.col, cap.bytes);
  END LOOP;
END
$$;

-- The bytes quota is the server's setting bytes_quota, passed to every connection.
CREATE FUNCTION orvane_bytes_quota() RETURNS bigint
  LANGUAGE sql STABLE
  AS $$ SELECT coalesce(nullif(current_setting('orvane.bytes_quota', true), '')::bigint, 8589934592) $$;
GRANT EXECUTE ON FUNCTION orvane_bytes_quota() TO orvane_app;

-- What one operation weighs: the values it stores.
CREATE FUNCTION orvane_pushed_bytes(p_ops jsonb) RETURNS bigint
  LANGUAGE sql IMMUTABLE
  AS $$
    SELECT coalesce(sum(octet_length(e ->> 'device_id') + octet_length(e ->> 'op_id') + octet_length(e ->> 'hlc')
                        + octet_length(e ->> 'ciphertext') + octet_length(e ->> 'sig')), 0)
    FROM jsonb_array_elements(p_ops) AS e
  $$;
GRANT EXECUTE ON FUNCTION orvane_pushed_bytes(jsonb) TO orvane_app;

-- The account's operations in its own stream and those it pushed to shared
-- ones, kept on its counter row by the triggers below.
ALTER TABLE orvane_sync_counters ADD COLUMN stored_bytes bigint NOT NULL DEFAULT 0;

INSERT INTO orvane_sync_counters (user_id, stored_bytes)
SELECT user_id, sum(n) FROM (
  SELECT user_id, octet_length(device_id) + octet_length(op_id) + octet_length(hlc) + octet_length(ciphertext)
                  + octet_length(sig) AS n FROM orvane_sync_ops
  UNION ALL
  SELECT user_id, octet_length(device_id) + octet_length(op_id) + octet_length(hlc) + octet_length(ciphertext)
                  + octet_length(sig) FROM orvane_share_ops
) AS stored GROUP BY user_id
ON CONFLICT (user_id) DO UPDATE SET stored_bytes = EXCLUDED.stored_bytes;

CREATE FUNCTION orvane_stored_bytes(p_user uuid) RETURNS bigint
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT coalesce((SELECT stored_bytes FROM orvane_sync_counters WHERE user_id = p_user), 0) $$;
REVOKE ALL ON FUNCTION orvane_stored_bytes(uuid) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_stored_bytes(uuid) TO orvane_app;

-- One statement's rows at a time. A push checks the quota before it stores
-- anything and answers "quota"; the check here holds whatever writes the rows.
CREATE FUNCTION orvane_count_stored_bytes() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_top bigint;
  BEGIN
    IF TG_OP = 'INSERT' THEN
      WITH up AS (
        INSERT INTO orvane_sync_counters AS c (user_id, stored_bytes)
        SELECT user_id, sum(octet_length(device_id) + octet_length(op_id) + octet_length(hlc)
                            + octet_length(ciphertext) + octet_length(sig))
        FROM added GROUP BY user_id
        ON CONFLICT (user_id) DO UPDATE SET stored_bytes = c.stored_bytes + EXCLUDED.stored_bytes
        RETURNING c.stored_bytes
      )
      SELECT max(stored_bytes) INTO v_top FROM up;
      IF v_top > orvane_bytes_quota() THEN
        RAISE EXCEPTION 'the account would store more bytes than its quota' USING ERRCODE = '23514';
      END IF;
    ELSE
      UPDATE orvane_sync_counters c SET stored_bytes = greatest(0, c.stored_bytes - r.n)
      FROM (SELECT user_id, sum(octet_length(device_id) + octet_length(op_id) + octet_length(hlc)
                                + octet_length(ciphertext) + octet_length(sig)) AS n
            FROM removed GROUP BY user_id) AS r
      WHERE c.user_id = r.user_id;
    END IF;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_count_stored_bytes() FROM PUBLIC;

CREATE TRIGGER orvane_sync_ops_bytes_added AFTER INSERT ON orvane_sync_ops
  REFERENCING NEW TABLE AS added FOR EACH STATEMENT EXECUTE FUNCTION orvane_count_stored_bytes();
CREATE TRIGGER orvane_sync_ops_bytes_removed AFTER DELETE ON orvane_sync_ops
  REFERENCING OLD TABLE AS removed FOR EACH STATEMENT EXECUTE FUNCTION orvane_count_stored_bytes();
CREATE TRIGGER orvane_share_ops_bytes_added AFTER INSERT ON orvane_share_ops
  REFERENCING NEW TABLE AS added FOR EACH STATEMENT EXECUTE FUNCTION orvane_count_stored_bytes();
CREATE TRIGGER orvane_share_ops_bytes_removed AFTER DELETE ON orvane_share_ops
  REFERENCING OLD TABLE AS removed FOR EACH STATEMENT EXECUTE FUNCTION orvane_count_stored_bytes();

-- The pushes as before, with the account's bytes beside its operations.
CREATE OR REPLACE FUNCTION orvane_sync_push(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    uid uuid := orvane_require_user();
    ops jsonb := args -> 'p_ops';
    base bigint;
    top bigint;
    inserted jsonb;
    v_ids text[];
    v_known text[];
    v_bytes bigint;
  BEGIN
    IF jsonb_typeof(ops) IS DISTINCT FROM 'array' THEN
      RAISE EXCEPTION 'p_ops must be an array' USING ERRCODE = '22023';
    END IF;
    IF jsonb_array_length(ops) > 1000 THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'too many operations in one push');
    END IF;
    IF EXISTS (
      SELECT 1 FROM jsonb_array_elements(ops) AS e
      WHERE jsonb_typeof(e) IS DISTINCT FROM 'object'
         OR jsonb_typeof(e -> 'device_id') IS DISTINCT FROM 'string'
         OR jsonb_typeof(e -> 'op_id') IS DISTINCT FROM 'string'
         OR jsonb_typeof(e -> 'list_id') IS DISTINCT FROM 'string'
         OR jsonb_typeof(e -> 'epoch') IS DISTINCT FROM 'number'
         OR jsonb_typeof(e -> 'hlc') IS DISTINCT FROM 'string'
         OR jsonb_typeof(e -> 'ciphertext') IS DISTINCT FROM 'string'
         OR jsonb_typeof(e -> 'sig') IS DISTINCT FROM 'string') THEN
      RAISE EXCEPTION 'every operation needs device_id, op_id, list_id, hlc, ciphertext and sig as strings and epoch as a number'
        USING ERRCODE = '22023';
    END IF;

    INSERT INTO orvane_sync_counters (user_id) VALUES (uid) ON CONFLICT DO NOTHING;
    SELECT last_seq, stored_bytes INTO base, v_bytes FROM orvane_sync_counters WHERE user_id = uid FOR UPDATE;
    IF base + jsonb_array_length(ops) > orvane_quota('ops_quota')
       OR v_bytes + orvane_pushed_bytes(ops) > orvane_bytes_quota() THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'quota');
    END IF;

    v_ids := ARRAY(SELECT DISTINCT e ->> 'op_id' FROM jsonb_array_elements(ops) AS e);
    v_known := ARRAY(SELECT o.op_id FROM orvane_sync_ops o WHERE o.user_id = uid AND o.op_id = ANY (v_ids));
    -- An operation sent again (its answer was lost) keeps its first seq.
    WITH incoming AS (
      SELECT e, ord FROM jsonb_array_elements(ops) WITH ORDINALITY AS t(e, ord)
    ), fresh AS (
      SELECT DISTINCT ON (e ->> 'op_id') e, ord FROM incoming
      WHERE NOT (e ->> 'op_id' = ANY (v_known))
      ORDER BY e ->> 'op_id', ord
    ), numbered AS (
      SELECT e, base + row_number() OVER (ORDER BY ord) AS seq FROM fresh
    ), stored AS (
      -- created_at is the transaction's start, as the column's default would be.
      SELECT e ->> 'hlc' AS hlc, seq, e ->> 'sig' AS sig, (e ->> 'epoch')::bigint AS epoch, e ->> 'op_id' AS op_id,
             e ->> 'list_id' AS list_id, e ->> 'device_id' AS device_id, e ->> 'ciphertext' AS ciphertext,
             now() AS created_at
      FROM numbered
    ), ins AS (
      INSERT INTO orvane_sync_ops (user_id, seq, device_id, op_id, list_id, epoch, hlc, ciphertext, sig, created_at,
                                   page_item)
      SELECT uid, r.seq, r.device_id, r.op_id, r.list_id, r.epoch, r.hlc, r.ciphertext, r.sig, r.created_at,
             row_to_json(r)::text
      FROM stored r
      RETURNING seq, op_id, created_at
    )
    SELECT coalesce(jsonb_agg(jsonb_build_object('op_id', op_id, 'seq', seq, 'created_at', created_at) ORDER BY seq),
                    '[]'::jsonb),
           coalesce(max(seq), base)
      INTO inserted, top FROM ins;

    UPDATE orvane_sync_counters SET last_seq = top WHERE user_id = uid;
    RETURN jsonb_build_object('ok', true, 'inserted', inserted, 'seq_max', top);
  END
  $$;

CREATE OR REPLACE FUNCTION orvane_share_push(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    uid uuid := orvane_require_user();
    v_stream text := orvane_arg_text(args, 'p_stream');
    ops jsonb := args -> 'p_ops';
    v_base bigint;
    v_top bigint;
    inserted jsonb;
    v_ids text[];
    v_known text[];
    v_newest bigint;
  BEGIN
    IF jsonb_typeof(ops) IS DISTINCT FROM 'array' THEN
      RAISE EXCEPTION 'p_ops must be an array' USING ERRCODE = '22023';
    END IF;
    IF jsonb_array_length(ops) > 1000 THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'too many operations in one push');
    END IF;
    IF EXISTS (
      SELECT 1 FROM jsonb_array_elements(ops) AS e
      WHERE jsonb_typeof(e) IS DISTINCT FROM 'object'
         OR jsonb_typeof(e -> 'device_id') IS DISTINCT FROM 'string'
         OR jsonb_typeof(e -> 'op_id') IS DISTINCT FROM 'string'
         OR jsonb_typeof(e -> 'epoch') IS DISTINCT FROM 'number'
         OR jsonb_typeof(e -> 'hlc') IS DISTINCT FROM 'string'
         OR jsonb_typeof(e -> 'ciphertext') IS DISTINCT FROM 'string'
         OR jsonb_typeof(e -> 'sig') IS DISTINCT FROM 'string') THEN
      RAISE EXCEPTION 'every operation needs device_id, op_id, hlc, ciphertext and sig as strings and epoch as a number'
        USING ERRCODE = '22023';
    END IF;
    v_base := orvane_share_hold_seq(v_stream);
    IF v_base IS NULL THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'not_allowed');
    END IF;
    IF v_base + jsonb_array_length(ops) > orvane_quota('stream_ops_quota')
       OR orvane_stored_bytes(uid) + orvane_pushed_bytes(ops) > orvane_bytes_quota() THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'quota');
    END IF;
    v_newest := coalesce(orvane_share_newest_epoch(v_stream), 0);
    IF EXISTS (SELECT 1 FROM jsonb_array_elements(ops) AS e
               WHERE e ->> 'epoch' !~ '^[1-9][0-9]{0,17}$' OR (e ->> 'epoch')::bigint > v_newest) THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'no_epoch', 'epoch', v_newest);
    END IF;
    v_ids := ARRAY(SELECT DISTINCT e ->> 'op_id' FROM jsonb_array_elements(ops) AS e);
    v_known := ARRAY(SELECT o.op_id FROM orvane_share_ops o WHERE o.stream_id = v_stream AND o.op_id = ANY (v_ids));
    -- Operations sent again (their answer was lost) keep their first seq.
    WITH incoming AS (
      SELECT e, ord FROM jsonb_array_elements(ops) WITH ORDINALITY AS t(e, ord)
    ), fresh AS (
      SELECT DISTINCT ON (e ->> 'op_id') e, ord FROM incoming
      WHERE NOT (e ->> 'op_id' = ANY (v_known))
      ORDER BY e ->> 'op_id', ord
    ), numbered AS (
      SELECT e, v_base + row_number() OVER (ORDER BY ord) AS seq FROM fresh
    ), ins AS (
      INSERT INTO orvane_share_ops (stream_id, seq, user_id, device_id, op_id, epoch, hlc, ciphertext, sig)
      SELECT v_stream, seq, uid, e ->> 'device_id', e ->> 'op_id', (e ->> 'epoch')::bigint, e ->> 'hlc',
             e ->> 'ciphertext', e ->> 'sig'
      FROM numbered
      RETURNING op_id, seq
    )
    SELECT coalesce(max(seq), v_base) INTO v_top FROM ins;
    PERFORM orvane_share_set_seq(v_stream, v_top);
    -- Every operation of the batch the stream holds now, whether this push
    -- or an earlier one stored it: what the pusher may let go of.
    SELECT coalesce(jsonb_agg(o.op_id ORDER BY o.seq), '[]'::jsonb) INTO inserted
    FROM orvane_share_ops o
    WHERE o.stream_id = v_stream AND o.op_id = ANY (v_ids) AND o.user_id = uid;
    RETURN jsonb_build_object('ok', true, 'inserted', inserted, 'seq_max', v_top);
  END
  $$;
