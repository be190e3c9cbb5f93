-- An account holds at most `list_keys_per_account` list keys (a key for each
-- epoch of each of its lists): each computer of it reads them all. Past them,
-- keys written by a made-up computer's sign-in that is no longer live give
-- way, oldest first, so a thief's never keep the owner from a new list; with
-- none the write is refused. Counted under a lock of the account's, so keys
-- written at once count each other.
CREATE OR REPLACE FUNCTION orvane_list_keys_cap() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_most bigint := coalesce(nullif(current_setting('orvane.list_keys_per_account', true), '')::bigint, 5000);
    v_user uuid;
    v_over bigint;
  BEGIN
    FOR v_user IN SELECT DISTINCT user_id FROM added ORDER BY user_id LOOP
      PERFORM pg_advisory_xact_lock(hashtextextended('orvane_list_keys:' || v_user::text, 0));
      v_over := (SELECT count(*) FROM orvane_sync_list_keys k WHERE k.user_id = v_user AND NOT k.retired) - v_most;
      IF v_over > 0 THEN
        DELETE FROM orvane_sync_list_keys k
        WHERE (k.user_id, k.list_id, k.epoch) IN (
          SELECT o.user_id, o.list_id, o.epoch FROM orvane_sync_list_keys o
          WHERE o.user_id = v_user AND o.made_up AND NOT o.retired
            AND NOT EXISTS (SELECT 1 FROM added a WHERE a.user_id = o.user_id AND a.list_id = o.list_id
                                                     AND a.epoch = o.epoch)
            AND NOT EXISTS (SELECT 1 FROM auth_sign_ins s JOIN auth_users u ON u.id = s.user_id
                            WHERE s.family = o.written_in AND NOT s.revoked
                              AND s.password_generation = u.password_generation)
          ORDER BY o.created_at, o.list_id, o.epoch
          LIMIT v_over);
        IF (SELECT count(*) FROM orvane_sync_list_keys k WHERE k.user_id = v_user AND NOT k.retired) > v_most THEN
          RAISE EXCEPTION 'an account holds at most % list keys', v_most USING ERRCODE = '23514';
        END IF;
      END IF;
    END LOOP;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_list_keys_cap() FROM PUBLIC;
