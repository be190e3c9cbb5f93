-- Whether a computer or a list key the caller's sign-in writes now for
-- `p_user` is made up: the account has a live computer made with proof, and
-- the sign-in proved none of them: it signed its binding with that computer's
-- device key, or made that row itself while it was not made up, or signed in
-- with the token of a sign-in that did (bindings made before proofs count as
-- signed). The account's first computer, one a computer of the account lists
-- for a computer it links, and one written by a sign-in that proved an earlier
-- one are not.
CREATE OR REPLACE FUNCTION orvane_made_up_here(p_user uuid) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT orvane_session() IS NOT NULL AND p_user = orvane_uid()
      AND EXISTS (SELECT 1 FROM orvane_sync_devices r
                  WHERE r.user_id = p_user AND r.revoked_at IS NULL AND NOT r.made_up)
      AND NOT EXISTS (SELECT 1 FROM orvane_device_sessions d
                      JOIN orvane_sync_devices r ON r.user_id = d.user_id AND r.device_id = d.device_id
                      JOIN orvane_session_devices s ON s.user_id = d.user_id AND s.family = d.family
                                                   AND s.device_id = d.device_id
                      WHERE d.user_id = p_user AND d.family = orvane_session()
                        AND r.revoked_at IS NULL AND NOT r.made_up AND (s.signed OR s.proven))
  $$;
REVOKE ALL ON FUNCTION orvane_made_up_here(uuid) FROM PUBLIC;
