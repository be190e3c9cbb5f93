-- Whether a code (or a stand-in for one) was asked for the address from the
-- network group `p_group` in the last hour, as far as the codes kept tell:
-- they are kept for their life, `p_seconds`.
CREATE OR REPLACE FUNCTION auth_code_sent_here(p_email text, p_group text, p_seconds integer) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT EXISTS (SELECT 1 FROM auth_users u JOIN auth_email_codes c ON c.user_id = u.id
                   WHERE u.email = p_email AND c.asked_from = p_group AND c.created_at > now() - interval '1 hour')
        OR EXISTS (SELECT 1 FROM auth_code_decoys d
                   WHERE d.email = p_email AND d.asked_from = p_group
                     AND d.expires_at - make_interval(secs => p_seconds) > now() - interval '1 hour')
  $$;
REVOKE ALL ON FUNCTION auth_code_sent_here(text, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_code_sent_here(text, text, integer) TO orvane_app;
