-- An account holds at most `list_keys_per_account` list keys (a key for each
-- epoch of each of its lists): each computer of it reads them all. Past them
-- a write is refused; a new password drops those a thief wrote. Counted under
-- a lock of the account's, so keys written at once count each other.
CREATE OR REPLACE FUNCTION orvane_list_keys_cap() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_most bigint := coalesce(nullif(current_setting('orvane.list_keys_per_account', true), '')::bigint, 5000);
    v_user uuid;
  BEGIN
    FOR v_user IN SELECT DISTINCT user_id FROM added ORDER BY user_id LOOP
      PERFORM pg_advisory_xact_lock(hashtextextended('orvane_list_keys:' || v_user::text, 0));
      IF (SELECT count(*) FROM orvane_sync_list_keys k WHERE k.user_id = v_user) > v_most THEN
        RAISE EXCEPTION 'an account holds at most % list keys', v_most USING ERRCODE = '23514';
      END IF;
    END LOOP;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_list_keys_cap() FROM PUBLIC;
