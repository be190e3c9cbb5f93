-- The open mail invites to the caller's address, at most 200: each inviter's
-- oldest first, then their next ones, so that no inviter's many invites hide
-- another's. Shown oldest first.
CREATE OR REPLACE FUNCTION orvane_invites_for_me(args jsonb) RETURNS jsonb
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT coalesce(jsonb_agg(jsonb_build_object(
             'invite_id', t.invite_id, 'stream_id', t.stream_id, 'stream_kind', t.stream_kind, 'kind', t.kind,
             'role', t.role, 'owner_id', t.owner_id, 'inviter_name', t.inviter_name, 'expires_at', t.expires_at,
             'access_until', t.access_until) ORDER BY t.created_at, t.invite_id), '[]'::jsonb)
    FROM (
      SELECT i.*, s.kind AS stream_kind, s.owner_id,
             row_number() OVER (PARTITION BY i.created_by ORDER BY i.created_at, i.invite_id) AS nth
      FROM orvane_invites i JOIN orvane_streams s ON s.stream_id = i.stream_id
      WHERE orvane_require_user() IS NOT NULL AND i.kind = 'email'
        AND i.email = (SELECT email FROM auth_users WHERE id = orvane_uid())
        AND i.status = 'open' AND i.expires_at > now() AND s.stopped_at IS NULL
      ORDER BY nth, i.created_at, i.invite_id
      LIMIT 200) AS t
  $$;
REVOKE ALL ON FUNCTION orvane_invites_for_me(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_invites_for_me(jsonb) TO orvane_app;
