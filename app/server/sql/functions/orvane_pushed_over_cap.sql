-- The first pushed operation with a value over the cap its column keeps
-- (migration 0052), or null. A push answers it as a refusal the pusher parks
-- that one operation by; stored, it would fail the whole statement and with it
-- every later push of the account or stream.
CREATE OR REPLACE FUNCTION orvane_pushed_over_cap(p_ops jsonb) RETURNS text
  LANGUAGE sql IMMUTABLE
  AS $$
    SELECT e ->> 'op_id'
    FROM jsonb_array_elements(p_ops) WITH ORDINALITY AS t(e, ord)
    WHERE octet_length(e ->> 'device_id') > 200
       OR octet_length(e ->> 'op_id') > 200
       OR coalesce(octet_length(e ->> 'list_id'), 0) > 200
       OR octet_length(e ->> 'hlc') > 200
       OR octet_length(e ->> 'ciphertext') > 1048576
       OR octet_length(e ->> 'sig') > 1024
    ORDER BY ord
    LIMIT 1
  $$;
GRANT EXECUTE ON FUNCTION orvane_pushed_over_cap(jsonb) TO orvane_app;
