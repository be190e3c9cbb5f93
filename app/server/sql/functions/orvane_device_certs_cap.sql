-- An account holds at most `device_certs_per_account` device certificates (a
-- computer needs one): whoever shares a stream with it reads them all. Past
-- the bound, certificates of device ids with no live computer row make room,
-- then those of made-up computers no live sign-in is bound to, oldest first,
-- so that neither made-up ids nor a thief's computers keep out the owner's
-- next one. The certificate of a computer that wrote an operation never gives
-- way, removed or gone as its row may be: members check its shared rows by it.
-- With none left the write is refused. The count is taken under a
-- lock of the account's, so certificates written at once count each other.
CREATE OR REPLACE FUNCTION orvane_device_certs_cap() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_most bigint := coalesce(nullif(current_setting('orvane.device_certs_per_account', true), '')::bigint, 200);
    v_user uuid;
    v_over bigint;
  BEGIN
    FOR v_user IN SELECT DISTINCT user_id FROM added ORDER BY user_id LOOP
      PERFORM pg_advisory_xact_lock(hashtextextended('orvane_device_certs:' || v_user::text, 0));
      v_over := (SELECT count(*) FROM orvane_device_certs c WHERE c.user_id = v_user) - v_most;
      IF v_over > 0 THEN
        DELETE FROM orvane_device_certs c
        WHERE (c.user_id, c.device_id, c.generation) IN (
          SELECT o.user_id, o.device_id, o.generation FROM orvane_device_certs o
          LEFT JOIN orvane_unused_computers(v_user) u ON u.device_id = o.device_id
          WHERE o.user_id = v_user
            AND NOT EXISTS (SELECT 1 FROM added a
                            WHERE a.user_id = o.user_id AND a.device_id = o.device_id AND a.generation = o.generation)
            AND (u.device_id IS NOT NULL
                 OR NOT EXISTS (SELECT 1 FROM orvane_sync_devices r
                                WHERE r.user_id = o.user_id AND r.device_id = o.device_id AND r.revoked_at IS NULL))
            AND NOT EXISTS (SELECT 1 FROM orvane_sync_devices r
                            WHERE r.user_id = o.user_id AND r.device_id = o.device_id AND r.wrote)
            AND NOT EXISTS (SELECT 1 FROM orvane_share_ops s WHERE s.user_id = o.user_id AND s.device_id = o.device_id)
          ORDER BY u.device_id IS NOT NULL, o.issued_at, o.device_id
          LIMIT v_over);
        IF (SELECT count(*) FROM orvane_device_certs c WHERE c.user_id = v_user) > v_most THEN
          RAISE EXCEPTION 'an account holds at most % device certificates', v_most USING ERRCODE = '23514';
        END IF;
      END IF;
    END LOOP;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_device_certs_cap() FROM PUBLIC;
