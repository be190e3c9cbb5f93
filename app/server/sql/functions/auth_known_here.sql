-- Whether the caller signed in to the address's account before: from its
-- network (an IPv4 /24, an IPv6 /48) within `p_seconds`, or as the computer
-- holding `p_token`, a refresh token that account gave it, live or not. Past
-- a bound a stranger can fill, such a caller keeps its way in.
CREATE OR REPLACE FUNCTION auth_known_here(p_email text, p_network text, p_token bytea, p_seconds bigint) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT EXISTS (
      SELECT 1 FROM auth_users u
      WHERE u.email = p_email
        AND (EXISTS (SELECT 1 FROM auth_sign_in_networks n
                     WHERE n.user_id = u.id AND n.network = p_network
                       AND n.signed_in > now() - make_interval(secs => p_seconds))
             OR EXISTS (SELECT 1 FROM auth_refresh_tokens t WHERE t.user_id = u.id AND t.token_hash = p_token)))
  $$;
REVOKE ALL ON FUNCTION auth_known_here(text, text, bytea, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_known_here(text, text, bytea, bigint) TO orvane_app;
