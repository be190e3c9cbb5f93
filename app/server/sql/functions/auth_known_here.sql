-- How the caller signed in to the address's account before, if it did:
-- 'network' from its network (an IPv4 /24, an IPv6 /48) within `p_seconds`,
-- or 'sign-in <id>' as the computer holding the last token of that sign-in
-- (`p_family` NULL for a token made before tokens named it), 'ended sign-in
-- <id>' when that sign-in was signed out, ended by the server or lives under
-- an earlier password. Only a sign-in that proved itself a computer of the
-- account that is still live and not made up proves anything (as
-- orvane_made_up_here asks it): one bound to no computer, to a made-up one (made by
-- a sign-in with no proof of a computer of the account: a thief's, say), to a
-- row it only named or to a removed one proves nothing. NULL for neither. Past a bound a stranger
-- can fill, such a caller keeps its way in.
CREATE OR REPLACE FUNCTION auth_known_here(p_email text, p_network text, p_family uuid, p_token bytea, p_seconds bigint)
  RETURNS text
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT CASE
      WHEN EXISTS (SELECT 1 FROM auth_sign_in_networks n
                   WHERE n.user_id = u.id AND n.network = p_network
                     AND n.signed_in > now() - make_interval(secs => p_seconds)) THEN 'network'
      ELSE (SELECT CASE WHEN s.revoked OR s.password_generation <> u.password_generation THEN 'ended sign-in '
                        ELSE 'sign-in ' END || s.family
            FROM auth_sign_ins s
            WHERE s.family = coalesce(p_family, (SELECT t.family FROM auth_refresh_tokens t WHERE t.token_hash = p_token))
              AND s.user_id = u.id AND s.token_hash = p_token
              AND s.renewed_at > now() - make_interval(secs => p_seconds)
              AND EXISTS (SELECT 1 FROM orvane_device_sessions d
                          JOIN orvane_sync_devices r ON r.user_id = d.user_id AND r.device_id = d.device_id
                          JOIN orvane_session_devices b ON b.user_id = d.user_id AND b.family = d.family
                                                       AND b.device_id = d.device_id
                          WHERE d.user_id = s.user_id AND d.family = s.family AND r.revoked_at IS NULL
                            AND NOT r.made_up AND (b.signed OR b.proven))
              AND NOT EXISTS (SELECT 1 FROM orvane_device_sessions d
                              JOIN orvane_sync_devices r ON r.user_id = d.user_id AND r.device_id = d.device_id
                              WHERE d.user_id = s.user_id AND d.family = s.family AND r.revoked_at IS NOT NULL))
    END
    FROM auth_users u WHERE u.email = p_email
  $$;
REVOKE ALL ON FUNCTION auth_known_here(text, text, uuid, bytea, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_known_here(text, text, uuid, bytea, bigint) TO orvane_app;
