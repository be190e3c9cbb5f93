-- What one operation weighs: the values it stores.
CREATE OR REPLACE FUNCTION orvane_pushed_bytes(p_ops jsonb) RETURNS bigint
  LANGUAGE sql IMMUTABLE
  AS $$
    SELECT coalesce(sum(octet_length(e ->> 'device_id') + octet_length(e ->> 'op_id') + octet_length(e ->> 'hlc')
                        + octet_length(e ->> 'ciphertext') + octet_length(e ->> 'sig')), 0)
    FROM jsonb_array_elements(p_ops) AS e
  $$;
GRANT EXECUTE ON FUNCTION orvane_pushed_bytes(jsonb) TO orvane_app;
