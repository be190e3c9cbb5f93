CREATE OR REPLACE FUNCTION orvane_invites_for_me(args jsonb) RETURNS jsonb
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT coalesce(jsonb_agg(jsonb_build_object(
             'invite_id', i.invite_id, 'stream_id', i.stream_id, 'stream_kind', s.kind, 'kind', i.kind,
             'role', i.role, 'owner_id', s.owner_id, 'inviter_name', i.inviter_name, 'expires_at', i.expires_at,
             'access_until', i.access_until) ORDER BY i.created_at), '[]'::jsonb)
    FROM orvane_invites i JOIN orvane_streams s ON s.stream_id = i.stream_id
    WHERE orvane_require_user() IS NOT NULL AND i.kind = 'email'
      AND i.email = (SELECT email FROM auth_users WHERE id = orvane_uid())
      AND i.status = 'open' AND i.expires_at > now() AND s.stopped_at IS NULL
  $$;
REVOKE ALL ON FUNCTION orvane_invites_for_me(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_invites_for_me(jsonb) TO orvane_app;
