-- Counts this start against the account and tidies its old requests: past
-- their expiry they read "expired", after a day they are gone.
CREATE OR REPLACE FUNCTION orvane_link_start(p_user uuid) RETURNS bigint
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_recent bigint;
  BEGIN
    IF p_user IS DISTINCT FROM orvane_uid() THEN
      RAISE EXCEPTION 'a link request belongs to the signed-in account' USING ERRCODE = '42501';
    END IF;
    -- Starts of one account one after the other, so that starts sent at once
    -- cannot all pass the count.
    PERFORM pg_advisory_xact_lock(hashtextextended('orvane_link_start:' || p_user::text, 0));
    DELETE FROM orvane_link_starts WHERE user_id = p_user AND at < now() - interval '1 hour';
    SELECT count(*) INTO v_recent FROM orvane_link_starts WHERE user_id = p_user;
    IF v_recent >= 10 THEN
      RAISE EXCEPTION 'too many attempts: wait an hour before linking another computer' USING ERRCODE = '23514';
    END IF;
    INSERT INTO orvane_link_starts (user_id) VALUES (p_user);
    UPDATE orvane_link_requests SET status = 'expired'
    WHERE user_id = p_user AND status IN ('pending', 'confirming', 'confirmed') AND expires_at <= now();
    DELETE FROM orvane_link_requests WHERE user_id = p_user AND created_at < now() - interval '1 day';
    RETURN v_recent;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_link_start(uuid) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_link_start(uuid) TO orvane_app;
