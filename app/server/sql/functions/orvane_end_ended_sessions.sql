-- A sign-in whose last live refresh token goes (signed out, ended by a replay,
-- its account deleted) has its realtime topics closed in every server process.
-- A removed computer's sign-in is left to the removal, which says so.
CREATE OR REPLACE FUNCTION orvane_end_ended_sessions() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_family uuid;
  BEGIN
    FOR v_family IN
      SELECT DISTINCT o.family FROM before_rows o
      WHERE NOT EXISTS (SELECT 1 FROM auth_refresh_tokens t WHERE t.family = o.family AND NOT t.revoked)
        AND (TG_OP = 'DELETE' OR NOT o.revoked)
        -- A removed computer's sign-in is told as a removal, by the removal itself.
        AND NOT EXISTS (SELECT 1 FROM orvane_device_sessions s
                        JOIN orvane_sync_devices d ON d.user_id = s.user_id AND d.device_id = s.device_id
                        WHERE s.user_id = o.user_id AND s.family = o.family AND d.revoked_at IS NOT NULL)
    LOOP
      PERFORM pg_notify('orvane_live', json_build_object('s', v_family, 'r', 'this sign-in has ended; sign in again')::text);
    END LOOP;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_end_ended_sessions() FROM PUBLIC;
