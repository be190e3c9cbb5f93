-- The operation quotas are the server's settings (ops_quota per account,
-- stream_ops_quota per shared stream), which it passes to every connection;
-- a push past one answers the reason "quota".
CREATE FUNCTION orvane_quota(p_name text) RETURNS bigint
  LANGUAGE sql STABLE
  AS $$ SELECT coalesce(nullif(current_setting('orvane.' || p_name, true), '')::bigint, 10000000) $$;
GRANT EXECUTE ON FUNCTION orvane_quota(text) TO orvane_app;

CREATE OR REPLACE FUNCTION orvane_sync_push(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    uid uuid := orvane_require_user();
    ops jsonb := args -> 'p_ops';
    base bigint;
    top bigint;
    inserted jsonb;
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
    SELECT last_seq INTO base FROM orvane_sync_counters WHERE user_id = uid FOR UPDATE;
    IF base + jsonb_array_length(ops) > orvane_quota('ops_quota') THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'quota');
    END IF;

    -- An operation sent again (its answer was lost) keeps its first seq.
    WITH incoming AS (
      SELECT e, ord FROM jsonb_array_elements(ops) WITH ORDINALITY AS t(e, ord)
    ), fresh AS (
      SELECT DISTINCT ON (e ->> 'op_id') e, ord FROM incoming
      WHERE NOT EXISTS (SELECT 1 FROM orvane_sync_ops o WHERE o.user_id = uid AND o.op_id = incoming.e ->> 'op_id')
      ORDER BY e ->> 'op_id', ord
    ), numbered AS (
      SELECT e, base + row_number() OVER (ORDER BY ord) AS seq FROM fresh
    ), ins AS (
      INSERT INTO orvane_sync_ops (user_id, seq, device_id, op_id, list_id, epoch, hlc, ciphertext, sig)
      SELECT uid, seq, e ->> 'device_id', e ->> 'op_id', e ->> 'list_id', (e ->> 'epoch')::bigint,
             e ->> 'hlc', e ->> 'ciphertext', e ->> 'sig'
      FROM numbered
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
    IF v_base + jsonb_array_length(ops) > orvane_quota('stream_ops_quota') THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'quota');
    END IF;
    -- Operations sent again (their answer was lost) keep their first seq.
    WITH incoming AS (
      SELECT e, ord FROM jsonb_array_elements(ops) WITH ORDINALITY AS t(e, ord)
    ), fresh AS (
      SELECT DISTINCT ON (e ->> 'op_id') e, ord FROM incoming
      WHERE NOT EXISTS (SELECT 1 FROM orvane_share_ops o WHERE o.stream_id = v_stream AND o.op_id = incoming.e ->> 'op_id')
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
    SELECT coalesce(jsonb_agg(op_id ORDER BY seq), '[]'::jsonb), coalesce(max(seq), v_base) INTO inserted, v_top FROM ins;
    PERFORM orvane_share_set_seq(v_stream, v_top);
    RETURN jsonb_build_object('ok', true, 'inserted', inserted, 'seq_max', v_top);
  END
  $$;
