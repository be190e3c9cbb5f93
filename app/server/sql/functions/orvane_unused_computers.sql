-- The made-up computers of `p_user` that no live sign-in is bound to and that
-- never wrote an operation, oldest seen first: what makes room once the
-- account's bounds are reached.
CREATE OR REPLACE FUNCTION orvane_unused_computers(p_user uuid) RETURNS TABLE (device_id text)
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT r.device_id FROM orvane_sync_devices r
    WHERE r.user_id = p_user AND r.made_up AND NOT r.wrote
      AND NOT EXISTS (SELECT 1 FROM orvane_device_sessions d
                      JOIN auth_sign_ins s ON s.family = d.family
                      JOIN auth_users u ON u.id = s.user_id
                      WHERE d.user_id = r.user_id AND d.device_id = r.device_id
                        AND NOT s.revoked AND s.password_generation = u.password_generation)
    ORDER BY r.last_seen NULLS FIRST, r.device_id
  $$;
REVOKE ALL ON FUNCTION orvane_unused_computers(uuid) FROM PUBLIC;
