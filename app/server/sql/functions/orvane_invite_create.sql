-- A link invite, under the id the owner's computer made.
CREATE OR REPLACE FUNCTION orvane_invite_create(args jsonb) RETURNS jsonb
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
GRANT EXECUTE ON FUNCTION orvane_invite_create(jsonb) TO orvane_app;
