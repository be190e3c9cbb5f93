CREATE OR REPLACE FUNCTION orvane_stream_stop(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    v_stream text := orvane_arg_text(args, 'p_stream');
  BEGIN
    PERFORM orvane_require_user();
    UPDATE orvane_invites SET status = 'withdrawn' WHERE stream_id = v_stream AND status = 'open';
    UPDATE orvane_streams SET stopped_at = now() WHERE stream_id = v_stream AND stopped_at IS NULL;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'only the owner stops a share' USING ERRCODE = '42501';
    END IF;
    RETURN jsonb_build_object('ok', true);
  END
  $$;
GRANT EXECUTE ON FUNCTION orvane_stream_stop(jsonb) TO orvane_app;
