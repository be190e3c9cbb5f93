-- An account's push, counted against its operation and byte quotas before
-- anything is stored; an operation sent again keeps its first seq.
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
    v_too_big text;
    v_bytes bigint;
    v_devices text[];
    v_removed boolean;
    v_unmarked boolean;
    v_listed bigint;
  BEGIN
    IF jsonb_typeof(ops) IS DISTINCT FROM 'array' THEN
      RAISE EXCEPTION 'p_ops must be an array' USING ERRCODE = '22023';
    END IF;
    IF jsonb_array_length(ops) > orvane_push_limit() THEN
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

    -- A value over its cap is that one operation's refusal, which the pusher
    -- parks it by; nothing of the batch is stored.
    v_too_big := orvane_pushed_over_cap(ops);
    IF v_too_big IS NOT NULL THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'too_big', 'op_id', v_too_big);
    END IF;
    -- A removal of the pushing computer waits for a push being stored, and a
    -- push waits for a removal under way and is then refused: every operation
    -- stored under a computer is one its removal's time covers.
    v_devices := ARRAY(SELECT DISTINCT e ->> 'device_id' FROM jsonb_array_elements(ops) AS e);
    SELECT coalesce(bool_or(h.revoked_at IS NOT NULL), false), coalesce(bool_or(NOT h.wrote), false), count(*)
      INTO v_removed, v_unmarked, v_listed
      FROM (SELECT d.revoked_at, d.wrote FROM orvane_sync_devices d
            WHERE d.user_id = uid AND d.device_id = ANY (v_devices) FOR SHARE) AS h;
    IF v_removed THEN
      RAISE EXCEPTION 'this computer was removed from the account' USING ERRCODE = '42501';
    END IF;
    -- Rows under a device id the account never registered carry no keys its
    -- other computers could verify them by, so each of them would hold its
    -- pull at the first for good. The pusher registers its row and comes back.
    IF v_listed < cardinality(v_devices) THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'unknown_device');
    END IF;
    -- A computer's first push marks it as one that wrote, for good.
    IF v_unmarked THEN
      PERFORM orvane_mark_writers(uid, v_devices);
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
REVOKE ALL ON FUNCTION orvane_sync_push(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_sync_push(jsonb) TO orvane_app;
