-- The computers of the account that the sign-in whose last token is
-- `p_token` (of sign-in `p_family`, NULL for a token made before tokens named
-- it) is bound to, all still live; empty when it is bound to none or to one
-- that was removed. A password sign-in sent with that token is the same
-- computer signing in again, and is bound to them too.
CREATE OR REPLACE FUNCTION auth_held_devices(p_user uuid, p_family uuid, p_token bytea) RETURNS text[]
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT coalesce(array_agg(d.device_id ORDER BY d.device_id), '{}')
    FROM auth_sign_ins s
    JOIN orvane_device_sessions d ON d.user_id = s.user_id AND d.family = s.family
    JOIN orvane_sync_devices r ON r.user_id = d.user_id AND r.device_id = d.device_id
    WHERE s.family = coalesce(p_family, (SELECT t.family FROM auth_refresh_tokens t WHERE t.token_hash = p_token))
      AND s.user_id = p_user AND s.token_hash = p_token
      AND NOT EXISTS (SELECT 1 FROM orvane_device_sessions o
                      JOIN orvane_sync_devices g ON g.user_id = o.user_id AND g.device_id = o.device_id
                      WHERE o.user_id = s.user_id AND o.family = s.family AND g.revoked_at IS NOT NULL)
  $$;
REVOKE ALL ON FUNCTION auth_held_devices(uuid, uuid, bytea) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_held_devices(uuid, uuid, bytea) TO orvane_app;
