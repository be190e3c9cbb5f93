-- The live streams the caller is in. With `p_made_up` true each row also says
-- whether it is one of the caller's own that a sign-in proving no computer of
-- the account made (`made_up`); the account's computers leave those alone.
-- With `p_moved` true each row also carries when the stream last moved
-- (`moved`) and the number of its newest operation (`last_seq`), so that a
-- computer reads again only the streams that moved.
CREATE OR REPLACE FUNCTION orvane_my_streams(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql STABLE
  AS $$
  DECLARE
    v_marks jsonb := coalesce(CASE WHEN jsonb_typeof(args) = 'object' THEN args -> 'p_made_up' END, 'false');
    v_moved jsonb := coalesce(CASE WHEN jsonb_typeof(args) = 'object' THEN args -> 'p_moved' END, 'false');
  BEGIN
    IF jsonb_typeof(v_marks) IS DISTINCT FROM 'boolean' OR jsonb_typeof(v_moved) IS DISTINCT FROM 'boolean' THEN
      RAISE EXCEPTION 'p_made_up and p_moved must be true or false' USING ERRCODE = '22023';
    END IF;
    RETURN (
      SELECT coalesce(jsonb_agg(jsonb_build_object('stream_id', s.stream_id, 'kind', s.kind, 'owner_id', s.owner_id,
                                                   'group_stream_id', s.group_stream_id,
                                                   'role', orvane_stream_role(s.stream_id))
                                || CASE WHEN v_marks = 'true'
                                        THEN jsonb_build_object('made_up', s.made_up AND s.owner_id = orvane_uid())
                                        ELSE '{}'::jsonb END
                                || CASE WHEN v_moved = 'true'
                                        THEN jsonb_build_object('moved', s.moved, 'last_seq', s.last_seq)
                                        ELSE '{}'::jsonb END
                                ORDER BY s.created_at, s.stream_id), '[]'::jsonb)
      FROM orvane_streams s
      WHERE s.stopped_at IS NULL AND orvane_is_member(s.stream_id));
  END
  $$;
GRANT EXECUTE ON FUNCTION orvane_my_streams(jsonb) TO orvane_app;
