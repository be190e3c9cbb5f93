-- An identity's display name is what the account shows to the people it
-- shares with, so an identity is read by its own account, by accounts it
-- shares a stream with, and across an invite: the invited address reads
-- the inviter's, and the inviter reads whoever took the invite up.
CREATE OR REPLACE FUNCTION orvane_invite_links(p_user uuid) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT EXISTS (
      SELECT 1 FROM orvane_invites i JOIN orvane_streams s ON s.stream_id = i.stream_id AND s.stopped_at IS NULL
      WHERE i.status <> 'withdrawn'
        AND ((i.created_by = orvane_uid() AND i.accepted_by = p_user)
          OR (i.created_by = p_user AND i.accepted_by = orvane_uid())
          OR (i.created_by = p_user AND i.kind = 'email' AND i.status = 'open' AND i.expires_at > now()
              AND i.email = (SELECT email FROM auth_users WHERE id = orvane_uid()))))
  $$;
REVOKE ALL ON FUNCTION orvane_invite_links(uuid) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_invite_links(uuid) TO orvane_app;
