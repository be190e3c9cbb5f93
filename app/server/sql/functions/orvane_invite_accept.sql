CREATE OR REPLACE FUNCTION orvane_invite_accept(args jsonb) RETURNS jsonb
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
REVOKE ALL ON FUNCTION orvane_invite_accept(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_invite_accept(jsonb) TO orvane_app;
