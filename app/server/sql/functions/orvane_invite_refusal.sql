-- Why the caller may not take this invite up, or NULL when it may.
CREATE OR REPLACE FUNCTION orvane_invite_refusal(p_invite orvane_invites) RETURNS text
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT CASE
      WHEN p_invite.invite_id IS NULL THEN 'gone'
      WHEN p_invite.kind = 'email' AND p_invite.email IS DISTINCT FROM (SELECT email FROM auth_users WHERE id = orvane_uid()) THEN 'gone'
      WHEN p_invite.status = 'withdrawn' THEN 'withdrawn'
      WHEN p_invite.status = 'accepted' THEN 'used'
      WHEN p_invite.expires_at <= now() THEN 'expired'
      WHEN NOT EXISTS (SELECT 1 FROM orvane_streams WHERE stream_id = p_invite.stream_id AND stopped_at IS NULL) THEN 'gone'
      WHEN EXISTS (SELECT 1 FROM orvane_streams WHERE stream_id = p_invite.stream_id AND owner_id = orvane_uid()) THEN 'own'
      ELSE NULL
    END
  $$;
REVOKE ALL ON FUNCTION orvane_invite_refusal(orvane_invites) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_invite_refusal(orvane_invites) TO orvane_app;
