-- Invites: made by the owner, looked at and taken up by whoever holds the
-- invite's id (a link) or the invited address (a mail). An invite is taken
-- up once and dies at its expiry. Peek and accept run as definer because the
-- person invited cannot read the invite yet; they check everything
-- themselves and refuse with a bare reason.

CREATE FUNCTION orvane_invite_days(args jsonb) RETURNS interval
  LANGUAGE plpgsql IMMUTABLE
  AS $$
  DECLARE
    v_days numeric;
  BEGIN
    IF args -> 'p_expires_days' IS NULL OR jsonb_typeof(args -> 'p_expires_days') = 'null' THEN
      RETURN interval '7 days';
    END IF;
    IF jsonb_typeof(args -> 'p_expires_days') IS DISTINCT FROM 'number' THEN
      RAISE EXCEPTION 'p_expires_days must be a number' USING ERRCODE = '22023';
    END IF;
    v_days := (args ->> 'p_expires_days')::numeric;
    IF v_days < 1 OR v_days > 30 THEN
      RAISE EXCEPTION 'an invite lasts from 1 to 30 days' USING ERRCODE = '22023';
    END IF;
    RETURN make_interval(days => v_days::integer);
  END
  $$;

CREATE FUNCTION orvane_invite_role(p_role text) RETURNS text
  LANGUAGE plpgsql IMMUTABLE
  AS $$
  BEGIN
    IF p_role = 'member' THEN
      RETURN 'collaborator';
    END IF;
    IF p_role NOT IN ('collaborator', 'viewer') THEN
      RAISE EXCEPTION 'the role must be collaborator or viewer' USING ERRCODE = '22023';
    END IF;
    RETURN p_role;
  END
  $$;

CREATE FUNCTION orvane_optional_text(args jsonb, p_key text, p_max integer DEFAULT 200) RETURNS text
  LANGUAGE plpgsql IMMUTABLE
  AS $$
  BEGIN
    IF args -> p_key IS NULL OR jsonb_typeof(args -> p_key) = 'null' THEN
      RETURN NULL;
    END IF;
    RETURN orvane_arg_text(args, p_key, p_max);
  END
  $$;

-- A link invite, under the id the owner's computer made.
CREATE FUNCTION orvane_invite_create(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    v_stream text := orvane_arg_text(args, 'p_stream');
    v_invite text := orvane_arg_text(args, 'p_invite', 64);
    v_role text := orvane_invite_role(orvane_arg_text(args, 'p_role'));
    v_kind text := coalesce(orvane_optional_text(args, 'p_kind'), 'link');
    v_until text := orvane_optional_text(args, 'p_access_until', 64);
    v_name text := orvane_optional_text(args, 'p_inviter_name');
    v_sealed text := orvane_arg_text(args, 'p_link_sealed', 65536);
    v_hash text := orvane_arg_text(args, 'p_link_proof_hash', 64);
    v_expires timestamptz := now() + orvane_invite_days(args);
  BEGIN
    PERFORM orvane_require_user();
    IF v_kind <> 'link' THEN
      RAISE EXCEPTION 'mail invites are made by orvane-invite-mail' USING ERRCODE = '22023';
    END IF;
    IF NOT orvane_is_owner(v_stream) THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'not_owner');
    END IF;
    INSERT INTO orvane_invites (invite_id, stream_id, kind, role, inviter_name, link_sealed, link_proof_hash,
                                access_until, expires_at)
    VALUES (v_invite, v_stream, 'link', v_role, v_name, v_sealed, v_hash,
            CASE WHEN v_until IS NULL THEN NULL ELSE orvane_iso_time(v_until) END, v_expires)
    ON CONFLICT (invite_id) DO NOTHING;
    IF NOT FOUND THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'exists');
    END IF;
    RETURN jsonb_build_object('ok', true, 'invite_id', v_invite, 'expires_at', v_expires);
  END
  $$;

-- A mail invite; the edge function mails its id to the address.
CREATE FUNCTION orvane_invite_create_mail(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    v_stream text := orvane_arg_text(args, 'p_stream');
    v_role text := orvane_invite_role(orvane_arg_text(args, 'p_role'));
    v_email text := lower(orvane_arg_text(args, 'p_email', 254));
    v_until text := orvane_optional_text(args, 'p_access_until', 64);
    v_name text := orvane_optional_text(args, 'p_inviter_name');
    v_expires timestamptz := now() + orvane_invite_days(args);
    v_invite text;
  BEGIN
    PERFORM orvane_require_user();
    IF NOT orvane_is_owner(v_stream) THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'not_owner');
    END IF;
    INSERT INTO orvane_invites (stream_id, kind, role, email, inviter_name, access_until, expires_at)
    VALUES (v_stream, 'email', v_role, v_email, v_name,
            CASE WHEN v_until IS NULL THEN NULL ELSE orvane_iso_time(v_until) END, v_expires)
    RETURNING invite_id INTO v_invite;
    RETURN jsonb_build_object('ok', true, 'invite_id', v_invite, 'expires_at', v_expires);
  END
  $$;

CREATE FUNCTION orvane_invite_update(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    v_invite text := orvane_arg_text(args, 'p_invite', 64);
    v_sealed text := orvane_optional_text(args, 'p_link_sealed', 65536);
  BEGIN
    PERFORM orvane_require_user();
    IF jsonb_typeof(args -> 'p_withdraw') IS DISTINCT FROM 'boolean' THEN
      RAISE EXCEPTION 'p_withdraw must be true or false' USING ERRCODE = '22023';
    END IF;
    IF (args ->> 'p_withdraw')::boolean THEN
      UPDATE orvane_invites SET status = 'withdrawn' WHERE invite_id = v_invite AND status = 'open';
    ELSE
      UPDATE orvane_invites SET link_sealed = v_sealed WHERE invite_id = v_invite AND kind = 'link';
    END IF;
    RETURN jsonb_build_object('ok', FOUND);
  END
  $$;

-- Why the caller may not take this invite up, or NULL when it may.
CREATE FUNCTION orvane_invite_refusal(p_invite orvane_invites) RETURNS text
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

CREATE FUNCTION orvane_invite_peek(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_row orvane_invites%ROWTYPE;
    v_reason text;
    v_stream orvane_streams%ROWTYPE;
  BEGIN
    PERFORM orvane_require_user();
    SELECT * INTO v_row FROM orvane_invites WHERE invite_id = orvane_arg_text(args, 'p_invite', 64);
    v_reason := orvane_invite_refusal(v_row);
    IF v_reason IS NOT NULL THEN
      RETURN jsonb_build_object('ok', false, 'reason', v_reason);
    END IF;
    SELECT * INTO v_stream FROM orvane_streams WHERE stream_id = v_row.stream_id;
    RETURN jsonb_strip_nulls(jsonb_build_object(
      'ok', true, 'invite_id', v_row.invite_id, 'stream_id', v_row.stream_id, 'stream_kind', v_stream.kind,
      'kind', v_row.kind, 'role', v_row.role, 'owner_id', v_stream.owner_id, 'inviter_name', v_row.inviter_name,
      'expires_at', v_row.expires_at, 'access_until', v_row.access_until, 'link_sealed', v_row.link_sealed))
      || jsonb_build_object('inviter_name', v_row.inviter_name, 'access_until', v_row.access_until);
  END
  $$;

CREATE FUNCTION orvane_invite_accept(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    uid uuid := orvane_require_user();
    v_row orvane_invites%ROWTYPE;
    v_reason text;
    v_proof text := orvane_optional_text(args, 'p_proof', 128);
    v_bind text := orvane_optional_text(args, 'p_bind', 512);
  BEGIN
    SELECT * INTO v_row FROM orvane_invites WHERE invite_id = orvane_arg_text(args, 'p_invite', 64) FOR UPDATE;
    v_reason := orvane_invite_refusal(v_row);
    IF v_reason IS NOT NULL THEN
      RETURN jsonb_build_object('ok', false, 'reason', v_reason);
    END IF;
    -- A link is taken up only with the proof its secret gives.
    IF v_row.kind = 'link' THEN
      IF v_proof IS NULL OR v_proof !~ '^[A-Za-z0-9+/]+={0,2}$' OR length(v_proof) % 4 <> 0
         OR encode(sha256(decode(v_proof, 'base64')), 'hex') <> v_row.link_proof_hash THEN
        RETURN jsonb_build_object('ok', false, 'reason', 'proof');
      END IF;
    END IF;
    UPDATE orvane_invites SET status = 'accepted', accepted_by = uid, bind = v_bind WHERE invite_id = v_row.invite_id;
    INSERT INTO orvane_stream_members (stream_id, user_id, role, access_until, invite_id)
    VALUES (v_row.stream_id, uid, v_row.role, v_row.access_until, v_row.invite_id)
    ON CONFLICT (stream_id, user_id) DO UPDATE
      SET role = EXCLUDED.role, access_until = EXCLUDED.access_until, removed_at = NULL, invite_id = EXCLUDED.invite_id
      WHERE orvane_stream_members.role <> 'owner';
    RETURN jsonb_build_object('ok', true, 'stream_id', v_row.stream_id, 'role', v_row.role);
  END
  $$;

CREATE FUNCTION orvane_invites_for_me(args jsonb) RETURNS jsonb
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

REVOKE ALL ON FUNCTION orvane_invite_refusal(orvane_invites), orvane_invite_peek(jsonb), orvane_invite_accept(jsonb),
  orvane_invites_for_me(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_invite_days(jsonb), orvane_invite_role(text), orvane_optional_text(jsonb, text, integer),
  orvane_invite_create(jsonb), orvane_invite_create_mail(jsonb), orvane_invite_update(jsonb),
  orvane_invite_refusal(orvane_invites), orvane_invite_peek(jsonb), orvane_invite_accept(jsonb),
  orvane_invites_for_me(jsonb) TO orvane_app;
