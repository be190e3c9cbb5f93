-- A stream the owner's computer still holds and a server put back from an
-- older copy lacks, made again under its old id: the caller as owner, the
-- roster as given and the stream's keys sealed to the owner's account (any
-- epochs: the ones the computer still holds, and a new one when it lost the
-- current one). The roster's members are not put in it: each comes back by
-- his own computer's orvane_stream_rejoin, so that no one finds a share in
-- his listing he never took. Only an id no stream has, stopped ones
-- included; counted as orvane_stream_create counts, and refused to a sign-in
-- that proved none of the account's computers.
CREATE OR REPLACE FUNCTION orvane_stream_recreate(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    uid uuid := orvane_require_user();
    v_stream text := orvane_arg_text(args, 'p_stream', 64);
    v_kind text := orvane_arg_text(args, 'p_kind');
    v_group text;
    v_roster jsonb := args -> 'p_roster';
    v_keys jsonb := args -> 'p_keys';
    v_sig text;
    v_version bigint;
    v_member jsonb;
    v_role text;
    v_key jsonb;
  BEGIN
    IF v_stream !~ '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
      RAISE EXCEPTION 'p_stream must be a stream id' USING ERRCODE = '22023';
    END IF;
    IF v_kind NOT IN ('list', 'group') THEN
      RAISE EXCEPTION 'p_kind must be list or group' USING ERRCODE = '22023';
    END IF;
    IF jsonb_typeof(args -> 'p_group') = 'string' THEN
      v_group := args ->> 'p_group';
      IF v_kind <> 'list' OR NOT orvane_can_write(v_group)
         OR NOT EXISTS (SELECT 1 FROM orvane_streams WHERE stream_id = v_group AND kind = 'group') THEN
        RAISE EXCEPTION 'a list stream goes only into a group the caller may write' USING ERRCODE = '42501';
      END IF;
    ELSIF jsonb_typeof(args -> 'p_group') IS DISTINCT FROM 'null' THEN
      RAISE EXCEPTION 'p_group must be a string or null' USING ERRCODE = '22023';
    END IF;
    IF jsonb_typeof(v_roster) = 'null' THEN
      v_roster := NULL;
    ELSIF jsonb_typeof(v_roster) IS DISTINCT FROM 'object'
          OR jsonb_typeof(v_roster -> 'members') IS DISTINCT FROM 'array'
          OR v_roster ->> 'owner_user_id' IS DISTINCT FROM uid::text
          OR jsonb_typeof(args -> 'p_version') IS DISTINCT FROM 'number'
          OR jsonb_array_length(v_roster -> 'members') > 1000 THEN
      RAISE EXCEPTION 'p_roster must be the caller''s roster with its members, and p_version a number'
        USING ERRCODE = '22023';
    ELSE
      v_version := (args ->> 'p_version')::bigint;
      v_sig := orvane_arg_text(args, 'p_sig', 512);
      IF v_version < 1 OR v_sig = '' THEN
        RAISE EXCEPTION 'p_version must be at least 1, and p_sig the roster''s signature' USING ERRCODE = '22023';
      END IF;
    END IF;
    IF jsonb_typeof(v_keys) IS DISTINCT FROM 'array' OR jsonb_array_length(v_keys) < 1 THEN
      RAISE EXCEPTION 'p_keys must be a list of the owner''s keys' USING ERRCODE = '22023';
    END IF;
    FOR v_key IN SELECT e FROM jsonb_array_elements(v_keys) AS t(e) LOOP
      IF jsonb_typeof(v_key) IS DISTINCT FROM 'object' OR jsonb_typeof(v_key -> 'p_epoch') IS DISTINCT FROM 'number'
         OR (v_key ->> 'p_epoch')::numeric < 1 OR (v_key ->> 'p_epoch')::numeric <> trunc((v_key ->> 'p_epoch')::numeric) THEN
        RAISE EXCEPTION 'each key needs p_epoch, a whole number of at least 1' USING ERRCODE = '22023';
      END IF;
      IF orvane_arg_text(v_key, 'p_sealed', 8192) = '' OR orvane_arg_text(v_key, 'p_sig', 512) = '' THEN
        RAISE EXCEPTION 'each key needs p_sealed and p_sig' USING ERRCODE = '22023';
      END IF;
      IF orvane_arg_text(v_key, 'p_recipient', 64) !~ '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$' THEN
        RAISE EXCEPTION 'each key needs p_recipient, a user id' USING ERRCODE = '22023';
      END IF;
    END LOOP;
    IF orvane_made_up_here(uid) THEN
      RAISE EXCEPTION 'only a computer of the account makes a stream again' USING ERRCODE = '42501';
    END IF;
    PERFORM pg_advisory_xact_lock(hashtextextended('orvane_stream_recreate:' || v_stream, 0));
    IF EXISTS (SELECT 1 FROM orvane_streams WHERE stream_id = v_stream) THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'taken');
    END IF;
    INSERT INTO orvane_streams (stream_id, kind, owner_id, group_stream_id) VALUES (v_stream, v_kind, uid, v_group);
    INSERT INTO orvane_stream_members (stream_id, user_id, role) VALUES (v_stream, uid, 'owner');
    IF v_roster IS NOT NULL THEN
      FOR v_member IN SELECT e FROM jsonb_array_elements(v_roster -> 'members') AS t(e) LOOP
        IF jsonb_typeof(v_member) IS DISTINCT FROM 'object' THEN
          RAISE EXCEPTION 'each roster member must be an object' USING ERRCODE = '22023';
        END IF;
        v_role := CASE v_member ->> 'role' WHEN 'member' THEN 'collaborator' ELSE v_member ->> 'role' END;
        IF v_role IS NULL OR v_role NOT IN ('collaborator', 'viewer')
           OR coalesce(v_member ->> 'user_id', '') !~ '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'
           OR jsonb_typeof(v_member -> 'access_until') NOT IN ('number', 'null') THEN
          RAISE EXCEPTION 'each roster member needs a user_id, a role and access_until' USING ERRCODE = '22023';
        END IF;
      END LOOP;
      INSERT INTO orvane_rosters (stream_id, version, roster, sig) VALUES (v_stream, v_version, v_roster, v_sig);
    END IF;
    -- A key goes only to someone now in the share: the owner alone until members rejoin.
    INSERT INTO orvane_share_keys (stream_id, epoch, recipient_id, sealed, sig)
    SELECT v_stream, (e ->> 'p_epoch')::bigint, m.user_id, e ->> 'p_sealed', e ->> 'p_sig'
    FROM jsonb_array_elements(v_keys) AS t(e)
    JOIN orvane_stream_members m ON m.stream_id = v_stream AND m.user_id = (e ->> 'p_recipient')::uuid
    ON CONFLICT (stream_id, epoch, recipient_id) DO NOTHING;
    RETURN jsonb_build_object('ok', true);
  END
  $$;
REVOKE ALL ON FUNCTION orvane_stream_recreate(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_stream_recreate(jsonb) TO orvane_app;
