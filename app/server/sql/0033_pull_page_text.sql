-- A pull page is built as json text rather than jsonb: a jsonb value per row
-- and then the page's jsonb array took PostgreSQL most of a page's time, and
-- the server only sends the text on. The keys, their order and the values'
-- text (escapes, instants) stay those of the jsonb form; only the spacing
-- between them differs.
DROP FUNCTION orvane_sync_pull(jsonb);

CREATE FUNCTION orvane_sync_pull(args jsonb) RETURNS text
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
    -- The columns stand in the order jsonb printed its keys (shorter names first).
    RETURN (
      SELECT coalesce(json_agg(r ORDER BY r.seq)::text, '[]')
      FROM (SELECT hlc, seq, sig, epoch, op_id, list_id, device_id, ciphertext, created_at
            FROM orvane_sync_ops WHERE user_id = uid AND seq > after
            ORDER BY seq LIMIT lim) r);
  END
  $$;

REVOKE ALL ON FUNCTION orvane_sync_pull(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_sync_pull(jsonb) TO orvane_app;
