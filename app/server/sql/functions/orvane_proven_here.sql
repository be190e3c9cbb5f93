-- Whether the caller's sign-in proved itself a computer of `p_user` that is
-- live and not made up: it signed its binding with that computer's device
-- key, or made that row itself while it was not made up, or signed in with
-- the token of a sign-in that did (bindings made before proofs count as
-- signed).
CREATE OR REPLACE FUNCTION orvane_proven_here(p_user uuid) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT orvane_session() IS NOT NULL AND p_user = orvane_uid()
      AND EXISTS (SELECT 1 FROM orvane_device_sessions d
                  JOIN orvane_sync_devices r ON r.user_id = d.user_id AND r.device_id = d.device_id
                  JOIN orvane_session_devices s ON s.user_id = d.user_id AND s.family = d.family
                                               AND s.device_id = d.device_id
                  WHERE d.user_id = p_user AND d.family = orvane_session()
                    AND r.revoked_at IS NULL AND NOT r.made_up AND (s.signed OR s.proven))
  $$;
REVOKE ALL ON FUNCTION orvane_proven_here(uuid) FROM PUBLIC;
