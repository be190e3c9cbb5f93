-- A member named on the stream's newest roster may have no row (a server put
-- back from an older copy lost it, and he never asked back in): his removal
-- leaves a removed row, which drops him from the owner's next roster and
-- keeps him from asking back in.
CREATE OR REPLACE FUNCTION orvane_member_remove(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    v_stream text := orvane_arg_text(args, 'p_stream');
    v_user uuid := orvane_arg_text(args, 'p_user', 64)::uuid;
    v_role text;
  BEGIN
    PERFORM orvane_require_user();
    IF NOT orvane_is_owner(v_stream) THEN
      RAISE EXCEPTION 'only the owner removes members' USING ERRCODE = '42501';
    END IF;
    UPDATE orvane_stream_members SET removed_at = now()
    WHERE stream_id = v_stream AND user_id = v_user AND role <> 'owner' AND removed_at IS NULL;
    IF FOUND THEN
      RETURN jsonb_build_object('ok', true);
    END IF;
    IF EXISTS (SELECT 1 FROM orvane_stream_members WHERE stream_id = v_stream AND user_id = v_user) THEN
      RETURN jsonb_build_object('ok', false);
    END IF;
    SELECT CASE e ->> 'role' WHEN 'viewer' THEN 'viewer' ELSE 'collaborator' END INTO v_role
    FROM orvane_rosters r, jsonb_array_elements(CASE WHEN jsonb_typeof(r.roster -> 'members') = 'array'
                                                     THEN r.roster -> 'members' ELSE '[]'::jsonb END) AS t(e)
    WHERE r.stream_id = v_stream
      AND r.version = (SELECT max(version) FROM orvane_rosters WHERE stream_id = v_stream)
      AND jsonb_typeof(e) = 'object' AND e ->> 'user_id' = v_user::text
    LIMIT 1;
    IF v_role IS NULL THEN
      RETURN jsonb_build_object('ok', false);
    END IF;
    INSERT INTO orvane_stream_members (stream_id, user_id, role, removed_at)
    VALUES (v_stream, v_user, v_role, now()) ON CONFLICT (stream_id, user_id) DO NOTHING;
    RETURN jsonb_build_object('ok', FOUND);
  EXCEPTION WHEN foreign_key_violation THEN
    -- Named on the roster, but the account is gone: no one to take off.
    RETURN jsonb_build_object('ok', false);
  END
  $$;
GRANT EXECUTE ON FUNCTION orvane_member_remove(jsonb) TO orvane_app;
