-- Drops the computers `p_devices` of `p_user`: their rows, their certificates
-- and what binds sign-ins to them.
CREATE OR REPLACE FUNCTION orvane_drop_computers(p_user uuid, p_devices text[]) RETURNS void
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    DELETE FROM orvane_device_certs c WHERE c.user_id = p_user AND c.device_id = ANY (p_devices);
    DELETE FROM orvane_device_sessions d WHERE d.user_id = p_user AND d.device_id = ANY (p_devices);
    DELETE FROM orvane_session_devices d WHERE d.user_id = p_user AND d.device_id = ANY (p_devices);
    DELETE FROM orvane_sync_devices r WHERE r.user_id = p_user AND r.device_id = ANY (p_devices);
  $$;
REVOKE ALL ON FUNCTION orvane_drop_computers(uuid, text[]) FROM PUBLIC;
