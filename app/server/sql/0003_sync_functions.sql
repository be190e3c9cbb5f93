-- RPCs take the request body as one JSON object and answer JSON. They run
-- as the caller (no SECURITY DEFINER), so the table policies apply inside.

CREATE FUNCTION orvane_require_user() RETURNS uuid
  LANGUAGE plpgsql STABLE
  AS $$
  DECLARE
    uid uuid := orvane_uid();
  BEGIN
    IF uid IS NULL THEN
      RAISE EXCEPTION 'sign in first' USING ERRCODE = '42501';
    END IF;
    RETURN uid;
  END
  $$;

CREATE FUNCTION orvane_sync_push(args jsonb) RETURNS jsonb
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
    IF base + jsonb_array_length(ops) > 10000000 THEN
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

CREATE FUNCTION orvane_sync_pull(args jsonb) RETURNS jsonb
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
    RETURN (
      SELECT coalesce(jsonb_agg(to_jsonb(r) ORDER BY r.seq), '[]'::jsonb)
      FROM (SELECT seq, device_id, op_id, list_id, epoch, hlc, ciphertext, sig, created_at
            FROM orvane_sync_ops WHERE user_id = uid AND seq > after
            ORDER BY seq LIMIT lim) r);
  END
  $$;

CREATE FUNCTION orvane_text_arg(args jsonb, name text, fallback text) RETURNS text
  LANGUAGE plpgsql IMMUTABLE
  AS $$
  BEGIN
    IF args -> name IS NULL OR jsonb_typeof(args -> name) = 'null' THEN
      IF fallback IS NULL THEN
        RAISE EXCEPTION '% is required', name USING ERRCODE = '22023';
      END IF;
      RETURN fallback;
    END IF;
    IF jsonb_typeof(args -> name) <> 'string' OR length(args ->> name) > 100 THEN
      RAISE EXCEPTION '% must be a short string', name USING ERRCODE = '22023';
    END IF;
    RETURN args ->> name;
  END
  $$;

CREATE FUNCTION orvane_accept(uid uuid, product text, document text, version text, app_version text) RETURNS void
  LANGUAGE sql
  AS $$
    INSERT INTO orvane_document_acceptance (user_id, product, document, version, app_version)
    VALUES (uid, product, document, version, app_version)
    ON CONFLICT DO NOTHING
  $$;

CREATE FUNCTION accept_terms(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    uid uuid := orvane_require_user();
    product text := orvane_text_arg(args, 'p_product', NULL);
    app_version text := orvane_text_arg(args, 'p_app_version', NULL);
  BEGIN
    PERFORM orvane_accept(uid, product, 'terms', orvane_text_arg(args, 'p_terms_version', NULL), app_version);
    PERFORM orvane_accept(uid, product, 'privacy', orvane_text_arg(args, 'p_privacy_version', NULL), app_version);
    RETURN NULL;
  END
  $$;

CREATE FUNCTION accept_document(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    uid uuid := orvane_require_user();
  BEGIN
    PERFORM orvane_accept(uid, orvane_text_arg(args, 'p_product', NULL), orvane_text_arg(args, 'p_document', NULL),
                          orvane_text_arg(args, 'p_version', NULL), orvane_text_arg(args, 'p_app_version', NULL));
    RETURN NULL;
  END
  $$;

REVOKE ALL ON FUNCTION orvane_sync_push(jsonb), orvane_sync_pull(jsonb), accept_terms(jsonb),
  accept_document(jsonb), orvane_require_user(), orvane_text_arg(jsonb, text, text),
  orvane_accept(uuid, text, text, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_sync_push(jsonb), orvane_sync_pull(jsonb), accept_terms(jsonb),
  accept_document(jsonb), orvane_require_user(), orvane_text_arg(jsonb, text, text),
  orvane_accept(uuid, text, text, text, text) TO orvane_app;
