-- True, or the refusal when the running request's sign-in belongs to a
-- removed computer. Requests without a sign-in pass: the row policies decide.
CREATE OR REPLACE FUNCTION orvane_session_not_removed() RETURNS boolean
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    IF EXISTS (SELECT 1 FROM orvane_device_sessions s
               JOIN orvane_sync_devices d ON d.user_id = s.user_id AND d.device_id = s.device_id
               WHERE s.user_id = orvane_uid() AND s.family = orvane_session() AND d.revoked_at IS NOT NULL) THEN
      RAISE EXCEPTION 'this computer was removed from the account' USING ERRCODE = '42501';
    END IF;
    RETURN true;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_session_not_removed() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_session_not_removed() TO orvane_app;
