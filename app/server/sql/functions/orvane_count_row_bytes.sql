-- What an account stores beside its operations counts against its bytes
-- quota too, on the same counter: a statement's rows at a time, charged to
-- the account the row belongs to (TG_ARGV[0], an expression over the row r)
-- by the weight of the values clients write (TG_ARGV[1]). A statement that
-- adds bytes past the quota is refused; one that frees them never is.
CREATE OR REPLACE FUNCTION orvane_count_row_bytes() RETURNS trigger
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
