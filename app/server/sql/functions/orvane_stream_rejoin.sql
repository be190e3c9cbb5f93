-- A member of a share that a server put back from an older copy lacks comes
-- back by his own computer's call, once the owner's computer has made the
-- stream again: only into a stream of the owner he pinned when he joined,
-- not stopped, whose newest roster (signed by that owner's computer) names
-- him with access not run out, and with the role and access that roster
-- gives. Someone a roster names is never put in a share by another's call.
-- Refused to a sign-in that proved none of the account's computers.
CREATE OR REPLACE FUNCTION orvane_stream_rejoin(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    uid uuid := orvane_require_user();
    v_stream text := orvane_arg_text(args, 'p_stream', 64);
    v_owner text := orvane_arg_text(args, 'p_owner', 64);
    v_row orvane_streams%ROWTYPE;
    v_entry jsonb;
    v_role text;
    v_until timestamptz;
  BEGIN
    IF v_stream !~ '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
      RAISE EXCEPTION 'p_stream must be a stream id' USING ERRCODE = '22023';
    END IF;
    IF v_owner !~ '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
      RAISE EXCEPTION 'p_owner must be a user id' USING ERRCODE = '22023';
    END IF;
    IF orvane_made_up_here(uid) THEN
      RAISE EXCEPTION 'only a computer of the account takes a share up again' USING ERRCODE = '42501';
    END IF;
    SELECT * INTO v_row FROM orvane_streams WHERE stream_id = v_stream FOR SHARE;
    IF NOT FOUND OR v_row.stopped_at IS NOT NULL OR v_row.made_up THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'gone');
    END IF;
    IF v_row.owner_id <> v_owner::uuid THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'other_owner');
    END IF;
    IF EXISTS (SELECT 1 FROM orvane_stream_members WHERE stream_id = v_stream AND user_id = uid AND removed_at IS NULL) THEN
      RETURN jsonb_build_object('ok', true);
    END IF;
    -- One removed since (a row left behind) comes back only by a new invitation.
    IF EXISTS (SELECT 1 FROM orvane_stream_members WHERE stream_id = v_stream AND user_id = uid) THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'not_named');
    END IF;
    SELECT e INTO v_entry
    FROM orvane_rosters r, jsonb_array_elements(CASE WHEN jsonb_typeof(r.roster -> 'members') = 'array'
                                                     THEN r.roster -> 'members' ELSE '[]'::jsonb END) AS t(e)
    WHERE r.stream_id = v_stream
      AND r.version = (SELECT max(version) FROM orvane_rosters WHERE stream_id = v_stream)
      AND r.roster ->> 'owner_user_id' = v_owner
      AND jsonb_typeof(e) = 'object' AND e ->> 'user_id' = uid::text
    LIMIT 1;
    v_role := CASE v_entry ->> 'role' WHEN 'member' THEN 'collaborator' ELSE v_entry ->> 'role' END;
    IF v_entry IS NULL OR v_role IS NULL OR v_role NOT IN ('collaborator', 'viewer')
       OR jsonb_typeof(v_entry -> 'access_until') NOT IN ('number', 'null') THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'not_named');
    END IF;
    v_until := CASE WHEN jsonb_typeof(v_entry -> 'access_until') = 'number'
                    THEN to_timestamp((v_entry ->> 'access_until')::double precision) END;
    IF v_until IS NOT NULL AND v_until <= now() THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'not_named');
    END IF;
    INSERT INTO orvane_stream_members (stream_id, user_id, role, access_until)
    VALUES (v_stream, uid, v_role, v_until) ON CONFLICT (stream_id, user_id) DO NOTHING;
    RETURN jsonb_build_object('ok', true);
  END
  $$;
REVOKE ALL ON FUNCTION orvane_stream_rejoin(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_stream_rejoin(jsonb) TO orvane_app;
