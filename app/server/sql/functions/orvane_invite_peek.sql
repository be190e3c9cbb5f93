CREATE OR REPLACE FUNCTION orvane_invite_peek(args jsonb) RETURNS jsonb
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
REVOKE ALL ON FUNCTION orvane_invite_peek(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_invite_peek(jsonb) TO orvane_app;
