CREATE OR REPLACE FUNCTION orvane_sync_pull(args jsonb) RETURNS text
  LANGUAGE plpgsql STABLE
  AS $$
  DECLARE
    uid uuid := orvane_require_user();
    after bigint;
    lim int;
    -- A page ends at its rows or at its ciphertexts' bytes, whichever comes first; the program
    -- takes a page that reaches either as maybe followed by more.
    cap bigint := coalesce(nullif(current_setting('orvane.page_bytes', true), '')::bigint, 8388608);
    page text;
  BEGIN
    IF jsonb_typeof(args -> 'p_after') IS DISTINCT FROM 'number'
       OR jsonb_typeof(args -> 'p_limit') IS DISTINCT FROM 'number' THEN
      RAISE EXCEPTION 'p_after and p_limit must be numbers' USING ERRCODE = '22023';
    END IF;
    -- p_head asks for the account's counter beside the rows, so that a reader whose cursor is past
    -- it learns the server went back; without it the answer is the bare page older programs read.
    IF args ? 'p_head' AND jsonb_typeof(args -> 'p_head') IS DISTINCT FROM 'boolean' THEN
      RAISE EXCEPTION 'p_head must be true or false' USING ERRCODE = '22023';
    END IF;
    after := (args ->> 'p_after')::bigint;
    lim := least(greatest((args ->> 'p_limit')::int, 1), 2000);
    -- An array built from a sorted query keeps its order; an aggregate over a
    -- sorted subquery only usually does.
    page := '[' || array_to_string(ARRAY(
      SELECT p.page_item FROM (
        SELECT r.seq, r.page_item, sum(r.n) OVER (ORDER BY r.seq) - r.n AS before
        FROM (SELECT seq, page_item, octet_length(ciphertext) AS n FROM orvane_sync_ops
              WHERE user_id = uid AND seq > after ORDER BY seq LIMIT lim) AS r) AS p
      WHERE p.before < cap ORDER BY p.seq), ',') || ']';
    IF NOT coalesce((args ->> 'p_head')::boolean, false) THEN
      RETURN page;
    END IF;
    RETURN '{"head":' || coalesce((SELECT c.last_seq FROM orvane_sync_counters c WHERE c.user_id = uid), 0)
           || ',"rows":' || page || '}';
  END
  $$;
REVOKE ALL ON FUNCTION orvane_sync_pull(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_sync_pull(jsonb) TO orvane_app;
