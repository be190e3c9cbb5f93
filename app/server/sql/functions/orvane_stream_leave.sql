CREATE OR REPLACE FUNCTION orvane_stream_leave(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    uid uuid := orvane_require_user();
    v_stream text := orvane_arg_text(args, 'p_stream');
  BEGIN
    UPDATE orvane_stream_members SET removed_at = now()
    WHERE stream_id = v_stream AND user_id = uid AND role <> 'owner' AND removed_at IS NULL;
    RETURN jsonb_build_object('ok', FOUND);
  END
  $$;
GRANT EXECUTE ON FUNCTION orvane_stream_leave(jsonb) TO orvane_app;
