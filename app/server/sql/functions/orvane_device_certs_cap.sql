-- An account holds at most `device_certs_per_account` device certificates (a
-- computer needs one): whoever shares a stream with it reads them all. The
-- count is taken under a lock of the account's, so certificates written at
-- once count each other.
CREATE OR REPLACE FUNCTION orvane_device_certs_cap() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_most bigint := coalesce(nullif(current_setting('orvane.device_certs_per_account', true), '')::bigint, 200);
    v_user uuid;
  BEGIN
    FOR v_user IN SELECT DISTINCT user_id FROM added ORDER BY user_id LOOP
      PERFORM pg_advisory_xact_lock(hashtextextended('orvane_device_certs:' || v_user::text, 0));
      IF (SELECT count(*) FROM orvane_device_certs c WHERE c.user_id = v_user) > v_most THEN
        RAISE EXCEPTION 'an account holds at most % device certificates', v_most USING ERRCODE = '23514';
      END IF;
    END LOOP;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_device_certs_cap() FROM PUBLIC;
