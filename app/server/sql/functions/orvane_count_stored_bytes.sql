-- One statement's rows at a time. A push checks the quota before it stores
-- anything and answers "quota"; the check here holds whatever writes the rows.
CREATE OR REPLACE FUNCTION orvane_count_stored_bytes() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_top bigint;
  BEGIN
    IF TG_OP = 'INSERT' THEN
      WITH up AS (
        INSERT INTO orvane_sync_counters AS c (user_id, stored_bytes)
        SELECT user_id, sum(octet_length(device_id) + octet_length(op_id) + octet_length(hlc)
                            + octet_length(ciphertext) + octet_length(sig))
        FROM added GROUP BY user_id
        ON CONFLICT (user_id) DO UPDATE SET stored_bytes = c.stored_bytes + EXCLUDED.stored_bytes
        RETURNING c.stored_bytes
      )
      SELECT max(stored_bytes) INTO v_top FROM up;
      IF v_top > orvane_bytes_quota() THEN
        RAISE EXCEPTION 'the account would store more bytes than its quota' USING ERRCODE = '23514';
      END IF;
    ELSE
      UPDATE orvane_sync_counters c SET stored_bytes = greatest(0, c.stored_bytes - r.n)
      FROM (SELECT user_id, sum(octet_length(device_id) + octet_length(op_id) + octet_length(hlc)
                                + octet_length(ciphertext) + octet_length(sig)) AS n
            FROM removed GROUP BY user_id) AS r
      WHERE c.user_id = r.user_id;
    END IF;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_count_stored_bytes() FROM PUBLIC;
