-- Codes whose life is over go, and so do accounts no code proved within
-- their sign-up's (`p_keep`'s aside: it is being asked for again). A small
-- batch each time, of rows no other request holds, and a lock that would
-- make it wait is not waited for: no one request pays for the past, and
-- what is left goes with the next.
CREATE OR REPLACE FUNCTION auth_prune_sign_ups(p_seconds integer, p_keep text) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp SET lock_timeout = '50ms'
  AS $$
  BEGIN
    DELETE FROM auth_email_codes WHERE id IN (
      SELECT c.id FROM auth_email_codes c WHERE c.expires_at < now() ORDER BY c.expires_at LIMIT 100
      FOR UPDATE SKIP LOCKED);
    DELETE FROM auth_users WHERE id IN (
      SELECT u.id FROM auth_users u
      WHERE u.confirmed_at IS NULL AND u.created_at < now() - make_interval(secs => p_seconds) AND u.email <> p_keep
        AND NOT EXISTS (SELECT 1 FROM auth_email_codes c WHERE c.user_id = u.id)
      ORDER BY u.created_at LIMIT 50
      FOR UPDATE SKIP LOCKED);
  END
  $$;
REVOKE ALL ON FUNCTION auth_prune_sign_ups(integer, text) FROM PUBLIC;
