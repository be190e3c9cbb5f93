-- The open mail invites to the caller's address, newest first, a page at a
-- time: 200 by default, at most 1,000 with p_limit. A caller that pages names
-- the last invite it was shown in p_before ({"created_at", "invite_id"}, both
-- as answered) and is answered the ones older than it. Nothing gives way: a
-- bound in which the oldest (or any inviter's) make room would let strangers
-- push a friend's invite out, and one made now is always on the first page.
CREATE OR REPLACE FUNCTION orvane_invites_for_me(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    uid uuid := orvane_require_user();
    before jsonb := args -> 'p_before';
    page jsonb := args -> 'p_limit';
    since timestamptz;
    after_id text;
    most integer := 200;
  BEGIN
    IF page IS NOT NULL AND jsonb_typeof(page) <> 'null' THEN
      IF jsonb_typeof(page) <> 'number' OR (page #>> '{}') !~ '^[0-9]{1,4}$'
         OR (page #>> '{}')::integer NOT BETWEEN 1 AND 1000 THEN
        RAISE EXCEPTION 'p_limit must be a whole number from 1 to 1000' USING ERRCODE = '22023';
      END IF;
      most := (page #>> '{}')::integer;
    END IF;
    IF before IS NOT NULL AND jsonb_typeof(before) <> 'null' THEN
      IF jsonb_typeof(before) <> 'object' THEN
        RAISE EXCEPTION 'p_before must be an object with created_at and invite_id' USING ERRCODE = '22023';
      END IF;
      after_id := orvane_arg_text(before, 'invite_id', 64);
      BEGIN
        since := orvane_arg_text(before, 'created_at', 64)::timestamptz;
      EXCEPTION WHEN datetime_field_overflow OR invalid_datetime_format OR invalid_text_representation THEN
        RAISE EXCEPTION 'p_before.created_at must be a time as answered' USING ERRCODE = '22023';
      END;
    END IF;
    RETURN (
      SELECT coalesce(jsonb_agg(jsonb_build_object(
               'invite_id', t.invite_id, 'stream_id', t.stream_id, 'stream_kind', t.stream_kind, 'kind', t.kind,
               'role', t.role, 'owner_id', t.owner_id, 'inviter_name', t.inviter_name, 'expires_at', t.expires_at,
               'access_until', t.access_until, 'created_at', t.created_at)
               ORDER BY t.created_at DESC, t.invite_id DESC), '[]'::jsonb)
      FROM (
        SELECT i.*, s.kind AS stream_kind, s.owner_id
        FROM orvane_invites i JOIN orvane_streams s ON s.stream_id = i.stream_id
        WHERE uid IS NOT NULL AND i.kind = 'email'
          AND i.email = (SELECT email FROM auth_users WHERE id = uid)
          AND i.status = 'open' AND i.expires_at > now() AND s.stopped_at IS NULL
          AND (since IS NULL OR (i.created_at, i.invite_id) < (since, after_id))
        ORDER BY i.created_at DESC, i.invite_id DESC
        LIMIT most) AS t);
  END
  $$;
REVOKE ALL ON FUNCTION orvane_invites_for_me(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_invites_for_me(jsonb) TO orvane_app;
