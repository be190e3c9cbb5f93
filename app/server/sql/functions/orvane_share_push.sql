-- A share push answers every operation of its batch that the stream holds,
-- also those an earlier push stored whose answer was lost: the pusher keeps
-- queued exactly what is not there.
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
    v_too_big text;
    v_newest bigint;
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
         OR jsonb_typeof(e -> 'epoch') IS DISTINCT FROM 'number'
         OR jsonb_typeof(e -> 'hlc') IS DISTINCT FROM 'string'
         OR jsonb_typeof(e -> 'ciphertext') IS DISTINCT FROM 'string'
         OR jsonb_typeof(e -> 'sig') IS DISTINCT FROM 'string') THEN
      RAISE EXCEPTION 'every operation needs device_id, op_id, hlc, ciphertext and sig as strings and epoch as a number'
        USING ERRCODE = '22023';
    END IF;
    -- A value over its cap is that one operation's refusal, which the pusher
    -- parks it by; nothing of the batch is stored.
    v_too_big := orvane_pushed_over_cap(ops);
    IF v_too_big IS NOT NULL THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'too_big', 'op_id', v_too_big);
    END IF;
    v_base := orvane_share_hold_seq(v_stream);
    IF v_base IS NULL THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'not_allowed');
    END IF;
    -- Rows under a device id the pusher never registered carry no certificate a
    -- member could check, so every member's computer would refuse them.
    IF EXISTS (SELECT 1 FROM (SELECT DISTINCT e ->> 'device_id' AS device_id
                              FROM jsonb_array_elements(ops) AS e) AS named
               WHERE NOT EXISTS (SELECT 1 FROM orvane_sync_devices d
                                 WHERE d.user_id = uid AND d.device_id = named.device_id
                                   AND d.revoked_at IS NULL)) THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'unknown_device');
    END IF;
    -- A computer's first push marks it as one that wrote, for good.
    IF EXISTS (SELECT 1 FROM orvane_sync_devices d
               WHERE d.user_id = uid AND NOT d.wrote
                 AND d.device_id IN (SELECT e ->> 'device_id' FROM jsonb_array_elements(ops) AS e)) THEN
      PERFORM orvane_mark_writers(uid, ARRAY(SELECT DISTINCT e ->> 'device_id' FROM jsonb_array_elements(ops) AS e));
    END IF;
    IF NOT orvane_share_room(v_stream, jsonb_array_length(ops))
       OR orvane_stored_bytes(uid) + orvane_pushed_bytes(ops) > orvane_bytes_quota() THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'quota');
    END IF;
    v_newest := coalesce(orvane_share_newest_epoch(v_stream), 0);
    IF EXISTS (SELECT 1 FROM jsonb_array_elements(ops) AS e
               WHERE e ->> 'epoch' !~ '^[1-9][0-9]{0,17}$' OR (e ->> 'epoch')::bigint > v_newest) THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'no_epoch', 'epoch', v_newest);
    END IF;
    v_ids := ARRAY(SELECT DISTINCT e ->> 'op_id' FROM jsonb_array_elements(ops) AS e);
    v_known := ARRAY(SELECT h.op_id FROM orvane_share_ops_held(v_stream, v_ids) AS h);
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
    )
    -- The top from the rows numbered, not from the insert's own: a returned row
    -- is one the read policy asks of, row by row.
    SELECT coalesce(max(seq), v_base) INTO v_top FROM numbered;
    PERFORM orvane_share_set_seq(v_stream, v_top);
    -- Every operation of the batch the stream holds now, whether this push
    -- or an earlier one stored it: what the pusher may let go of.
    SELECT coalesce(jsonb_agg(h.op_id ORDER BY h.seq), '[]'::jsonb) INTO inserted
    FROM orvane_share_ops_held(v_stream, v_ids) AS h
    WHERE h.user_id = uid;
    RETURN jsonb_build_object('ok', true, 'inserted', inserted, 'seq_max', v_top);
  END
  $$;
GRANT EXECUTE ON FUNCTION orvane_share_push(jsonb) TO orvane_app;
