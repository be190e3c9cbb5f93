-- The accounts an invite links the caller with: whoever took up one it made,
-- whoever made one it took up, and the inviter of an open mail invite to its
-- address, of streams not stopped and invites not withdrawn. Read through the
-- invites' (created_by), (accepted_by) and (email) indexes.
-- In PL/pgSQL, so that a connection plans it once, not every statement.
CREATE OR REPLACE FUNCTION orvane_invite_linked_accounts() RETURNS uuid[]
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp COST 100000
  AS $$
  BEGIN
    RETURN (
      SELECT coalesce(array_agg(DISTINCT a), '{}') FROM (
        SELECT i.accepted_by AS a, i.stream_id FROM orvane_invites i
        WHERE i.created_by = orvane_uid() AND i.accepted_by IS NOT NULL AND i.status <> 'withdrawn'
        UNION ALL
        SELECT i.created_by, i.stream_id FROM orvane_invites i
        WHERE i.accepted_by = orvane_uid() AND i.status <> 'withdrawn'
        UNION ALL
        SELECT i.created_by, i.stream_id FROM orvane_invites i
        WHERE i.email = (SELECT email FROM auth_users WHERE id = orvane_uid())
          AND i.kind = 'email' AND i.status = 'open' AND i.expires_at > now()) AS linked
      JOIN orvane_streams s ON s.stream_id = linked.stream_id AND s.stopped_at IS NULL);
  END
  $$;
REVOKE ALL ON FUNCTION orvane_invite_linked_accounts() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_invite_linked_accounts() TO orvane_app;
