-- A stream's owner stops it, and so does the owner of the group a list is in:
-- a list a member made in his group is the group's, kept by the members who
-- edit it when its maker leaves or is removed, and his to end.
CREATE OR REPLACE FUNCTION orvane_stream_stop(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    uid uuid := orvane_require_user();
    v_stream text := orvane_arg_text(args, 'p_stream');
  BEGIN
    PERFORM 1 FROM orvane_streams s
    WHERE s.stream_id = v_stream AND s.stopped_at IS NULL
      AND (s.owner_id = uid
           OR EXISTS (SELECT 1 FROM orvane_streams g WHERE g.stream_id = s.group_stream_id AND g.owner_id = uid))
    FOR NO KEY UPDATE OF s;
    IF uid IS NULL OR NOT FOUND THEN
      RAISE EXCEPTION 'only the owner stops a share' USING ERRCODE = '42501';
    END IF;
    UPDATE orvane_invites SET status = 'withdrawn' WHERE stream_id = v_stream AND status = 'open';
    UPDATE orvane_streams SET stopped_at = now() WHERE stream_id = v_stream;
    RETURN jsonb_build_object('ok', true);
  END
  $$;
REVOKE ALL ON FUNCTION orvane_stream_stop(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_stream_stop(jsonb) TO orvane_app;
