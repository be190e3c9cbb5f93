CREATE OR REPLACE FUNCTION orvane_member_remove(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    v_stream text := orvane_arg_text(args, 'p_stream');
    v_user uuid := orvane_arg_text(args, 'p_user', 64)::uuid;
  BEGIN
    PERFORM orvane_require_user();
    IF NOT orvane_is_owner(v_stream) THEN
      RAISE EXCEPTION 'only the owner removes members' USING ERRCODE = '42501';
    END IF;
    UPDATE orvane_stream_members SET removed_at = now()
    WHERE stream_id = v_stream AND user_id = v_user AND role <> 'owner' AND removed_at IS NULL;
    RETURN jsonb_build_object('ok', FOUND);
  END
  $$;
GRANT EXECUTE ON FUNCTION orvane_member_remove(jsonb) TO orvane_app;
