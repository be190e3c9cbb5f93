-- An account holds at most `open_invites_per_account` open invites and at
-- most `open_invites_per_address` of them to one address: the address reads
-- them all. The count is taken under a lock of the inviter's, so invites made
-- at once count each other. Each insert first lets go of a small batch of the
-- inviter's invites that no one can take up any more: expired ones, and
-- withdrawn ones past the newest `open_invites_per_account` (a recent one
-- stays, so that whoever holds it is told it was withdrawn).
CREATE OR REPLACE FUNCTION orvane_invites_cap() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_most bigint := coalesce(nullif(current_setting('orvane.open_invites_per_account', true), '')::bigint, 100);
    v_to_one bigint := coalesce(nullif(current_setting('orvane.open_invites_per_address', true), '')::bigint, 20);
    v_user uuid;
    v_email text;
  BEGIN
    FOR v_user IN SELECT DISTINCT created_by FROM added ORDER BY created_by LOOP
      PERFORM pg_advisory_xact_lock(hashtextextended('orvane_invites:' || v_user::text, 0));
      DELETE FROM orvane_invites WHERE invite_id IN (
        SELECT i.invite_id FROM orvane_invites i
        WHERE i.created_by = v_user
          AND (i.expires_at <= now() AND i.status IN ('open', 'withdrawn')
               OR i.status = 'withdrawn' AND i.invite_id NOT IN (
                 SELECT w.invite_id FROM orvane_invites w
                 WHERE w.created_by = v_user AND w.status = 'withdrawn'
                 ORDER BY w.expires_at DESC, w.invite_id LIMIT v_most))
        LIMIT 100);
      IF (SELECT count(*) FROM orvane_invites i
          WHERE i.created_by = v_user AND i.status = 'open' AND i.expires_at > now()) > v_most THEN
        RAISE EXCEPTION 'an account holds at most % open invites', v_most USING ERRCODE = '23514';
      END IF;
      FOR v_email IN SELECT DISTINCT email FROM added WHERE created_by = v_user AND email IS NOT NULL LOOP
        IF (SELECT count(*) FROM orvane_invites i
            WHERE i.email = v_email AND i.created_by = v_user AND i.status = 'open' AND i.expires_at > now()) > v_to_one THEN
          RAISE EXCEPTION 'an account holds at most % open invites to one address', v_to_one USING ERRCODE = '23514';
        END IF;
      END LOOP;
    END LOOP;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_invites_cap() FROM PUBLIC;
