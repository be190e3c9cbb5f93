-- Each operation's JSON object for a pull page is written once, when the
-- operation is stored, and a page only joins those texts: printing every row's
-- columns as JSON again at each pull was most of a page's database time, and
-- pages are read far more often than written (every computer, every pass).
-- Rows are never updated, so the text cannot drift from the columns.
ALTER TABLE orvane_sync_ops ADD COLUMN page_item text;

-- The keys stand in the order jsonb printed them (shorter names first).
UPDATE orvane_sync_ops o SET page_item = (
  SELECT row_to_json(r)::text
  FROM (SELECT o.hlc, o.seq, o.sig, o.epoch, o.op_id, o.list_id, o.device_id, o.ciphertext, o.created_at) r);

ALTER TABLE orvane_sync_ops ALTER COLUMN page_item SET NOT NULL;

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

CREATE OR REPLACE FUNCTION orvane_sync_pull(args jsonb) RETURNS text
  LANGUAGE plpgsql STABLE
  AS $$
  DECLARE
    uid uuid := orvane_require_user();
    after bigint;
    lim int;
  BEGIN
    IF jsonb_typeof(args -> 'p_after') IS DISTINCT FROM 'number'
       OR jsonb_typeof(args -> 'p_limit') IS DISTINCT FROM 'number' THEN
      RAISE EXCEPTION 'p_after and p_limit must be numbers' USING ERRCODE = '22023';
    END IF;
    after := (args ->> 'p_after')::bigint;
    lim := least(greatest((args ->> 'p_limit')::int, 1), 2000);
    -- An array built from a sorted query keeps its order; an aggregate over a
    -- sorted subquery only usually does.
    RETURN '[' || array_to_string(ARRAY(
      SELECT page_item FROM orvane_sync_ops WHERE user_id = uid AND seq > after ORDER BY seq LIMIT lim), ',') || ']';
  END
  $$;
