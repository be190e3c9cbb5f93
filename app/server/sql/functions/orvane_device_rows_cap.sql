-- An account holds at most `devices_per_account` computers, removed ones too:
-- every computer of it reads them all. Past the bound, made-up computers no
-- live sign-in is bound to make room, so that a thief's, once a new password
-- ended his sign-ins, never keep out the owner's next computer; then removed
-- ones no sign-in is bound to any more, removed longest ago, so that an
-- account's life of reinstalls does not either. A computer that wrote an
-- operation never gives way: every other computer needs its keys to read it.
-- With none the write is refused. Counted under a lock of the account's, so rows written at
-- once count each other.
CREATE OR REPLACE FUNCTION orvane_device_rows_cap() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_most bigint := coalesce(nullif(current_setting('orvane.devices_per_account', true), '')::bigint, 300);
    v_user uuid;
    v_over bigint;
  BEGIN
    FOR v_user IN SELECT DISTINCT user_id FROM added ORDER BY user_id LOOP
      PERFORM pg_advisory_xact_lock(hashtextextended('orvane_devices:' || v_user::text, 0));
      v_over := (SELECT count(*) FROM orvane_sync_devices r WHERE r.user_id = v_user) - v_most;
      IF v_over > 0 THEN
        PERFORM orvane_drop_computers(v_user, ARRAY(
          SELECT g.device_id FROM (
            SELECT u.device_id, 0 AS rank, NULL::timestamptz AS removed FROM orvane_unused_computers(v_user) u
            UNION ALL
            SELECT r.device_id, 1, r.revoked_at FROM orvane_sync_devices r
            WHERE r.user_id = v_user AND r.revoked_at IS NOT NULL AND NOT r.made_up AND NOT r.wrote
              AND NOT EXISTS (SELECT 1 FROM orvane_device_sessions d
                              WHERE d.user_id = r.user_id AND d.device_id = r.device_id)) g
          WHERE g.device_id NOT IN (SELECT a.device_id FROM added a WHERE a.user_id = v_user)
          ORDER BY g.rank, g.removed
          LIMIT v_over));
        IF (SELECT count(*) FROM orvane_sync_devices r WHERE r.user_id = v_user) > v_most THEN
          RAISE EXCEPTION 'an account holds at most % computers', v_most USING ERRCODE = '23514';
        END IF;
      END IF;
    END LOOP;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_device_rows_cap() FROM PUBLIC;
