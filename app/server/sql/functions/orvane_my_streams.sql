CREATE OR REPLACE FUNCTION orvane_my_streams(args jsonb) RETURNS jsonb
  LANGUAGE sql STABLE
  AS $$
    SELECT coalesce(jsonb_agg(jsonb_build_object('stream_id', s.stream_id, 'kind', s.kind, 'owner_id', s.owner_id,
                                                 'group_stream_id', s.group_stream_id,
                                                 'role', orvane_stream_role(s.stream_id))
                              ORDER BY s.created_at, s.stream_id), '[]'::jsonb)
    FROM orvane_streams s
    WHERE s.stopped_at IS NULL AND orvane_is_member(s.stream_id)
  $$;
GRANT EXECUTE ON FUNCTION orvane_my_streams(jsonb) TO orvane_app;
