-- A sign-in that ends (signed out, ended by a replayed refresh token, or its
-- account deleted) closes its realtime topics at once, in every server
-- process, as a removed computer's do.
CREATE FUNCTION orvane_end_ended_sessions() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_family uuid;
  BEGIN
    FOR v_family IN
      SELECT DISTINCT o.family FROM before_rows o
      WHERE NOT EXISTS (SELECT 1 FROM auth_refresh_tokens t WHERE t.family = o.family AND NOT t.revoked)
        AND (TG_OP = 'DELETE' OR NOT o.revoked)
        -- A removed computer's sign-in is told as a removal, by the removal itself.
        AND NOT EXISTS (SELECT 1 FROM orvane_device_sessions s
                        JOIN orvane_sync_devices d ON d.user_id = s.user_id AND d.device_id = s.device_id
                        WHERE s.user_id = o.user_id AND s.family = o.family AND d.revoked_at IS NOT NULL)
    LOOP
      PERFORM pg_notify('orvane_live', json_build_object('s', v_family, 'r', 'this sign-in has ended; sign in again')::text);
    END LOOP;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_end_ended_sessions() FROM PUBLIC;
CREATE TRIGGER end_ended_sessions AFTER UPDATE ON auth_refresh_tokens
  REFERENCING OLD TABLE AS before_rows FOR EACH STATEMENT EXECUTE FUNCTION orvane_end_ended_sessions();
CREATE TRIGGER end_deleted_sessions AFTER DELETE ON auth_refresh_tokens
  REFERENCING OLD TABLE AS before_rows FOR EACH STATEMENT EXECUTE FUNCTION orvane_end_ended_sessions();

-- An account's bytes quota counts every table it writes, not only its
-- operations: device rows, list keys, link requests, identities, certificates,
-- and what it writes to the streams it owns (keys, every roster version kept,
-- invites). A row weighs 64 bytes and the values a client writes into it, so
-- a timestamp the server stamps never changes its weight.
CREATE FUNCTION orvane_count_row_bytes() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_rows text := format('SELECT %s AS payer, %s AS n FROM %%s r', TG_ARGV[0], TG_ARGV[1]);
    v_delta text;
    v_payers uuid[];
    v_bytes bigint[];
    v_top bigint;
  BEGIN
    v_delta := CASE TG_OP
      WHEN 'INSERT' THEN format(v_rows, 'added')
      WHEN 'DELETE' THEN format('SELECT payer, -n AS n FROM (%s) d', format(v_rows, 'removed'))
      ELSE format('%s UNION ALL SELECT payer, -n AS n FROM (%s) d', format(v_rows, 'added'), format(v_rows, 'removed'))
    END;
    EXECUTE format('SELECT array_agg(payer), array_agg(n) FROM (SELECT payer, sum(n)::bigint AS n FROM (%s) t'
                   ' WHERE payer IS NOT NULL GROUP BY payer HAVING sum(n) <> 0) s', v_delta)
      INTO v_payers, v_bytes;
    IF v_payers IS NULL THEN
      RETURN NULL;
    END IF;
    INSERT INTO orvane_sync_counters (user_id)
    SELECT p FROM unnest(v_payers, v_bytes) AS d(p, n) WHERE n > 0
    ON CONFLICT DO NOTHING;
    WITH up AS (
      UPDATE orvane_sync_counters c SET stored_bytes = greatest(0, c.stored_bytes + d.n)
      FROM unnest(v_payers, v_bytes) AS d(p, n)
      WHERE c.user_id = d.p
      RETURNING c.stored_bytes, d.n
    )
    SELECT max(stored_bytes) FILTER (WHERE n > 0) INTO v_top FROM up;
    IF v_top > orvane_bytes_quota() THEN
      RAISE EXCEPTION 'the account would store more bytes than its quota' USING ERRCODE = '23514';
    END IF;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_count_row_bytes() FROM PUBLIC;

DO $$
DECLARE
  t record;
  v_weight text;
BEGIN
  FOR t IN SELECT * FROM (VALUES
    ('profiles', 'r.id', ARRAY['full_name', 'country']),
    ('orvane_sync_account', 'r.user_id', ARRAY['vault_id', 'ark_kcv', 'recovery_entry', 'row_mac']),
    ('orvane_sync_devices', 'r.user_id', ARRAY['device_id', 'name', 'x25519_pub', 'ed25519_pub', 'mlkem_pub', 'row_mac']),
    ('orvane_sync_list_keys', 'r.user_id', ARRAY['list_id', 'wrapped', 'created_by']),
    ('orvane_link_requests', 'r.user_id', ARRAY['request_id', 'new_device_id', 'new_device_name', 'pake_msg_a',
      'new_x25519_pub', 'new_ed25519_pub', 'new_mlkem_pub', 'pake_msg_b', 'kem_ct', 'sealed_ark',
      'sealer_device_id', 'sealer_sig', 'confirm_new', 'refusal']),
    ('orvane_document_acceptance', 'r.user_id', ARRAY['product', 'document', 'version', 'app_version']),
    ('orvane_identities', 'r.user_id', ARRAY['x25519_pub', 'ed25519_pub', 'mlkem_pub', 'display_name']),
    ('orvane_identity_secrets', 'r.user_id', ARRAY['wrapped']),
    ('orvane_device_certs', 'r.user_id', ARRAY['device_id', 'device_pub', 'cert_sig']),
    ('orvane_streams', 'r.owner_id', ARRAY['stream_id']),
    ('orvane_stream_members', 'r.user_id', ARRAY['invite_id']),
    ('orvane_share_keys', '(SELECT s.owner_id FROM orvane_streams s WHERE s.stream_id = r.stream_id)',
      ARRAY['sealed', 'sig']),
    ('orvane_rosters', '(SELECT s.owner_id FROM orvane_streams s WHERE s.stream_id = r.stream_id)',
      ARRAY['roster', 'sig']),
    ('orvane_invites', 'r.created_by', ARRAY['email', 'inviter_name', 'link_sealed', 'bind'])
  ) AS v(tbl, payer, cols)
  LOOP
    SELECT '64 + ' || string_agg(format('coalesce(octet_length(r.%I::text), 0)', c), ' + ') INTO v_weight
    FROM unnest(t.cols) AS c;
    -- What each account holds already.
    EXECUTE format('INSERT INTO orvane_sync_counters AS c (user_id, stored_bytes)'
                   ' SELECT payer, sum(n) FROM (SELECT %s AS payer, %s AS n FROM %I r) s'
                   ' WHERE payer IS NOT NULL GROUP BY payer'
                   ' ON CONFLICT (user_id) DO UPDATE SET stored_bytes = c.stored_bytes + EXCLUDED.stored_bytes',
                   t.payer, v_weight, t.tbl);
    EXECUTE format('CREATE TRIGGER %I AFTER INSERT ON %I REFERENCING NEW TABLE AS added'
                   ' FOR EACH STATEMENT EXECUTE FUNCTION orvane_count_row_bytes(%L, %L)',
                   t.tbl || '_bytes_added', t.tbl, t.payer, v_weight);
    -- A stream's weight never changes, and every share push moves its seq: no trigger there.
    IF t.tbl <> 'orvane_streams' THEN
      EXECUTE format('CREATE TRIGGER %I AFTER UPDATE ON %I REFERENCING OLD TABLE AS removed NEW TABLE AS added'
                     ' FOR EACH STATEMENT EXECUTE FUNCTION orvane_count_row_bytes(%L, %L)',
                     t.tbl || '_bytes_changed', t.tbl, t.payer, v_weight);
    END IF;
    EXECUTE format('CREATE TRIGGER %I AFTER DELETE ON %I REFERENCING OLD TABLE AS removed'
                   ' FOR EACH STATEMENT EXECUTE FUNCTION orvane_count_row_bytes(%L, %L)',
                   t.tbl || '_bytes_removed', t.tbl, t.payer, v_weight);
  END LOOP;
END
$$;
