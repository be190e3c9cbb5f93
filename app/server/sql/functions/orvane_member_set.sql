CREATE OR REPLACE FUNCTION orvane_member_set(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    v_stream text := orvane_arg_text(args, 'p_stream');
    v_user uuid := orvane_arg_text(args, 'p_user', 64)::uuid;
    v_role text := orvane_arg_text(args, 'p_role');
    v_until timestamptz;
  BEGIN
    PERFORM orvane_require_user();
    IF v_role = 'member' THEN
      v_role := 'collaborator';
    END IF;
    IF v_role NOT IN ('collaborator', 'viewer') THEN
      RAISE EXCEPTION 'p_role must be collaborator or viewer' USING ERRCODE = '22023';
    END IF;
    IF jsonb_typeof(args -> 'p_access_until') = 'string' THEN
      v_until := orvane_iso_time(args ->> 'p_access_until');
    END IF;
    IF NOT orvane_is_owner(v_stream) THEN
      RAISE EXCEPTION 'only the owner changes members' USING ERRCODE = '42501';
    END IF;
    UPDATE orvane_stream_members SET role = v_role, access_until = v_until
    WHERE stream_id = v_stream AND user_id = v_user AND role <> 'owner' AND removed_at IS NULL;
    RETURN jsonb_build_object('ok', FOUND);
  END
  $$;
GRANT EXECUTE ON FUNCTION orvane_member_set(jsonb) TO orvane_app;
