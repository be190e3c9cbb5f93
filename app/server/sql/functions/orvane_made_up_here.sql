-- Whether a computer or a list key the caller's sign-in writes now for
-- `p_user` is made up: the account has a live computer made with proof, and
-- the sign-in is bound to none of them. The account's first computer, one a
-- computer of the account lists for a computer it links, and one written by a
-- sign-in that proved an earlier one are not.
CREATE OR REPLACE FUNCTION orvane_made_up_here(p_user uuid) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT orvane_session() IS NOT NULL AND p_user = orvane_uid()
      AND EXISTS (SELECT 1 FROM orvane_sync_devices r
                  WHERE r.user_id = p_user AND r.revoked_at IS NULL AND NOT r.made_up)
      AND NOT EXISTS (SELECT 1 FROM orvane_device_sessions d
                      JOIN orvane_sync_devices r ON r.user_id = d.user_id AND r.device_id = d.device_id
                      WHERE d.user_id = p_user AND d.family = orvane_session()
                        AND r.revoked_at IS NULL AND NOT r.made_up)
  $$;
REVOKE ALL ON FUNCTION orvane_made_up_here(uuid) FROM PUBLIC;
