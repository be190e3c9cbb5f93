CREATE OR REPLACE FUNCTION orvane_share_pull_all(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql STABLE
  AS $$
  DECLARE
    cursors jsonb := args -> 'p_cursors';
    v_limit bigint;
    -- A page ends at its rows or at its ciphertexts' bytes, as the account's own pull does.
    cap bigint := coalesce(nullif(current_setting('orvane.page_bytes', true), '')::bigint, 8388608);
    page jsonb;
  BEGIN
    PERFORM orvane_require_user();
    IF jsonb_typeof(cursors) IS DISTINCT FROM 'object' OR jsonb_typeof(args -> 'p_limit') IS DISTINCT FROM 'number'
       OR EXISTS (SELECT 1 FROM jsonb_each(cursors) c WHERE jsonb_typeof(c.value) IS DISTINCT FROM 'number') THEN
      RAISE EXCEPTION 'p_cursors must map stream ids to numbers and p_limit be a number' USING ERRCODE = '22023';
    END IF;
    -- p_head asks for each stream's counter beside the rows, so that a reader whose cursor is past
    -- it learns the server went back; without it the answer is the bare page older programs read.
    IF args ? 'p_head' AND jsonb_typeof(args -> 'p_head') IS DISTINCT FROM 'boolean' THEN
      RAISE EXCEPTION 'p_head must be true or false' USING ERRCODE = '22023';
    END IF;
    v_limit := least(greatest((args ->> 'p_limit')::bigint, 0), 2000);
    page := (
      SELECT coalesce(jsonb_agg(to_jsonb(x) ORDER BY x.stream_id, x.seq), '[]'::jsonb)
      FROM (
        SELECT p.seq, p.stream_id, p.user_id, p.device_id, p.op_id, p.epoch, p.hlc, p.ciphertext, p.sig, p.created_at
        FROM (
          SELECT r.*, sum(octet_length(r.ciphertext)) OVER (ORDER BY r.stream_id, r.seq) - octet_length(r.ciphertext) AS before
          FROM (
            SELECT o.seq, o.stream_id, o.user_id, o.device_id, o.op_id, o.epoch, o.hlc, o.ciphertext, o.sig, o.created_at
            -- Each stream read from its cursor on through the index, as the column's own
            -- type: a join over the streams read every stream from its start, row by row
            -- through the member check, so that each page cost more than the one before.
            FROM (SELECT c.key, least(greatest(floor((c.value #>> '{}')::numeric), 0), 9223372036854775807)::bigint AS after
                  FROM jsonb_each(cursors) AS c) AS c
            CROSS JOIN LATERAL (
              SELECT * FROM orvane_share_ops s
              WHERE s.stream_id = c.key AND s.seq > c.after
              ORDER BY s.seq
              LIMIT v_limit
            ) AS o
            ORDER BY o.stream_id, o.seq
            LIMIT v_limit
          ) AS r
        ) AS p
        WHERE p.before < cap
      ) AS x);
    IF NOT coalesce((args ->> 'p_head')::boolean, false) THEN
      RETURN page;
    END IF;
    -- Only the streams the caller may read (the row policy): another's stays out, as if unknown.
    RETURN jsonb_build_object(
      'heads', (SELECT coalesce(jsonb_object_agg(s.stream_id, s.last_seq), '{}'::jsonb)
                FROM orvane_streams s WHERE s.stream_id IN (SELECT jsonb_object_keys(cursors))),
      'rows', page);
  END
  $$;
GRANT EXECUTE ON FUNCTION orvane_share_pull_all(jsonb) TO orvane_app;
