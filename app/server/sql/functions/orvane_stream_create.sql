CREATE OR REPLACE FUNCTION orvane_stream_create(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    uid uuid := orvane_require_user();
    v_kind text := orvane_arg_text(args, 'p_kind');
    v_group text;
    v_id text;
  BEGIN
    IF v_kind NOT IN ('list', 'group') THEN
      RAISE EXCEPTION 'p_kind must be list or group' USING ERRCODE = '22023';
    END IF;
    IF jsonb_typeof(args -> 'p_group') = 'string' THEN
      v_group := args ->> 'p_group';
      IF v_kind <> 'list' OR NOT orvane_can_write(v_group)
         OR NOT EXISTS (SELECT 1 FROM orvane_streams WHERE stream_id = v_group AND kind = 'group') THEN
        RAISE EXCEPTION 'a list stream goes only into a group the caller may write' USING ERRCODE = '42501';
      END IF;
    END IF;
    INSERT INTO orvane_streams (kind, owner_id, group_stream_id) VALUES (v_kind, uid, v_group)
    RETURNING stream_id INTO v_id;
    INSERT INTO orvane_stream_members (stream_id, user_id, role) VALUES (v_id, uid, 'owner');
    RETURN to_jsonb(v_id);
  END
  $$;
GRANT EXECUTE ON FUNCTION orvane_stream_create(jsonb) TO orvane_app;
