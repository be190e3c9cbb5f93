-- A mail invite; the edge function mails its id to the address.
CREATE OR REPLACE FUNCTION orvane_invite_create_mail(args jsonb) RETURNS jsonb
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
GRANT EXECUTE ON FUNCTION orvane_invite_create_mail(jsonb) TO orvane_app;
