-- The share RPCs. They run as the caller, so the policies of 0008 decide
-- what each one sees and changes; only the counter, and the invite calls
-- that must find an invite the caller cannot read yet, run as definer, and
-- those check the caller themselves. A refusal says no more than its reason.

-- Times are taken in ISO form only, as the REST routes take them.
CREATE FUNCTION orvane_iso_time(p_text text) RETURNS timestamptz
  LANGUAGE plpgsql STABLE
  AS $$
  BEGIN
    IF p_text !~ '^\d{4}-\d{2}-\d{2}[T ]\d{2}:\d{2}(:\d{2}(\.\d{1,9})?)?(Z|[+-]\d{2}(:?\d{2})?)$' THEN
      RAISE EXCEPTION 'times are written as ISO date and time with an offset' USING ERRCODE = '22007';
    END IF;
    RETURN p_text::timestamptz;
  END
  $$;

CREATE FUNCTION orvane_arg_text(args jsonb, p_key text, p_max integer DEFAULT 200) RETURNS text
  LANGUAGE plpgsql IMMUTABLE
  AS $$
  BEGIN
    IF jsonb_typeof(args -> p_key) IS DISTINCT FROM 'string' OR length(args ->> p_key) > p_max THEN
      RAISE EXCEPTION '% must be a string of at most % characters', p_key, p_max USING ERRCODE = '22023';
    END IF;
    RETURN args ->> p_key;
  END
  $$;

CREATE FUNCTION orvane_my_streams(args jsonb) RETURNS jsonb
  LANGUAGE sql STABLE
  AS $$
    SELECT coalesce(jsonb_agg(jsonb_build_object('stream_id', s.stream_id, 'kind', s.kind, 'owner_id', s.owner_id,
                                                 'group_stream_id', s.group_stream_id,
                                                 'role', orvane_stream_role(s.stream_id))
                              ORDER BY s.created_at, s.stream_id), '[]'::jsonb)
    FROM orvane_streams s
    WHERE s.stopped_at IS NULL AND orvane_is_member(s.stream_id)
  $$;

CREATE FUNCTION orvane_stream_create(args jsonb) RETURNS jsonb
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

CREATE FUNCTION orvane_stream_stop(args jsonb) RETURNS jsonb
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

CREATE FUNCTION orvane_stream_leave(args jsonb) RETURNS jsonb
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

CREATE FUNCTION orvane_member_set(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    v_stream text := orvane_arg_text(args, 'p_stream');
    v_user uuid := orvane_arg_text(args, 'p_user', 64)::uuid;
    v_role text := orvane_arg_text(args, 'p_role');
    v_until timestamptz;
  BEGIN
    PERFORM orvane_require_user();
    IF v_role = 'member' THEN
      v_role := 'collaborator';
    END IF;
    IF v_role NOT IN ('collaborator', 'viewer') THEN
      RAISE EXCEPTION 'p_role must be collaborator or viewer' USING ERRCODE = '22023';
    END IF;
    IF jsonb_typeof(args -> 'p_access_until') = 'string' THEN
      v_until := orvane_iso_time(args ->> 'p_access_until');
    END IF;
    IF NOT orvane_is_owner(v_stream) THEN
      RAISE EXCEPTION 'only the owner changes members' USING ERRCODE = '42501';
    END IF;
    UPDATE orvane_stream_members SET role = v_role, access_until = v_until
    WHERE stream_id = v_stream AND user_id = v_user AND role <> 'owner' AND removed_at IS NULL;
    RETURN jsonb_build_object('ok', FOUND);
  END
  $$;

CREATE FUNCTION orvane_member_remove(args jsonb) RETURNS jsonb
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

CREATE FUNCTION orvane_share_key_put(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    v_stream text := orvane_arg_text(args, 'p_stream');
    v_recipient uuid := orvane_arg_text(args, 'p_recipient', 64)::uuid;
    v_sealed text := orvane_arg_text(args, 'p_sealed', 8192);
    v_sig text := orvane_arg_text(args, 'p_sig', 512);
    v_epoch bigint;
  BEGIN
    PERFORM orvane_require_user();
    IF jsonb_typeof(args -> 'p_epoch') IS DISTINCT FROM 'number' THEN
      RAISE EXCEPTION 'p_epoch must be a number' USING ERRCODE = '22023';
    END IF;
    v_epoch := (args ->> 'p_epoch')::bigint;
    IF NOT orvane_is_owner(v_stream) THEN
      RAISE EXCEPTION 'only the owner hands out keys' USING ERRCODE = '42501';
    END IF;
    -- A key goes only to someone who is in the share now.
    IF NOT EXISTS (SELECT 1 FROM orvane_stream_members WHERE stream_id = v_stream AND user_id = v_recipient
                   AND removed_at IS NULL AND (access_until IS NULL OR access_until > now())) THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'not_member');
    END IF;
    INSERT INTO orvane_share_keys (stream_id, epoch, recipient_id, sealed, sig)
    VALUES (v_stream, v_epoch, v_recipient, v_sealed, v_sig)
    ON CONFLICT (stream_id, epoch, recipient_id) DO UPDATE SET sealed = EXCLUDED.sealed, sig = EXCLUDED.sig;
    RETURN jsonb_build_object('ok', true);
  END
  $$;

CREATE FUNCTION orvane_roster_put(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    v_stream text := orvane_arg_text(args, 'p_stream');
    v_sig text := orvane_arg_text(args, 'p_sig', 512);
    v_version bigint;
  BEGIN
    PERFORM orvane_require_user();
    IF jsonb_typeof(args -> 'p_version') IS DISTINCT FROM 'number' OR jsonb_typeof(args -> 'p_roster') IS DISTINCT FROM 'object' THEN
      RAISE EXCEPTION 'p_version must be a number and p_roster an object' USING ERRCODE = '22023';
    END IF;
    v_version := (args ->> 'p_version')::bigint;
    IF NOT orvane_is_owner(v_stream) THEN
      RAISE EXCEPTION 'only the owner changes the roster' USING ERRCODE = '42501';
    END IF;
    IF EXISTS (SELECT 1 FROM orvane_rosters WHERE stream_id = v_stream AND version >= v_version) THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'stale');
    END IF;
    INSERT INTO orvane_rosters (stream_id, version, roster, sig) VALUES (v_stream, v_version, args -> 'p_roster', v_sig);
    RETURN jsonb_build_object('ok', true);
  END
  $$;

-- A writer's hold on a stream's seq counter, kept until the push commits so
-- a puller never sees a seq appear below one it has seen. NULL for a caller
-- who may not write.
CREATE FUNCTION orvane_share_hold_seq(p_stream text) RETURNS bigint
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_base bigint;
  BEGIN
    IF NOT orvane_can_write(p_stream) THEN
      RETURN NULL;
    END IF;
    SELECT last_seq INTO v_base FROM orvane_streams WHERE stream_id = p_stream FOR UPDATE;
    RETURN v_base;
  END
  $$;
CREATE FUNCTION orvane_share_set_seq(p_stream text, p_top bigint) RETURNS void
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ UPDATE orvane_streams SET last_seq = greatest(last_seq, p_top)
        WHERE stream_id = p_stream AND orvane_can_write(p_stream) $$;
REVOKE ALL ON FUNCTION orvane_share_hold_seq(text), orvane_share_set_seq(text, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_share_hold_seq(text), orvane_share_set_seq(text, bigint) TO orvane_app;

CREATE FUNCTION orvane_share_push(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    uid uuid := orvane_require_user();
    v_stream text := orvane_arg_text(args, 'p_stream');
    ops jsonb := args -> 'p_ops';
    v_base bigint;
    v_top bigint;
    inserted jsonb;
  BEGIN
    IF jsonb_typeof(ops) IS DISTINCT FROM 'array' THEN
      RAISE EXCEPTION 'p_ops must be an array' USING ERRCODE = '22023';
    END IF;
    IF jsonb_array_length(ops) > 1000 THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'too many operations in one push');
    END IF;
    IF EXISTS (
      SELECT 1 FROM jsonb_array_elements(ops) AS e
      WHERE jsonb_typeof(e) IS DISTINCT FROM 'object'
         OR jsonb_typeof(e -> 'device_id') IS DISTINCT FROM 'string'
         OR jsonb_typeof(e -> 'op_id') IS DISTINCT FROM 'string'
         OR jsonb_typeof(e -> 'epoch') IS DISTINCT FROM 'number'
         OR jsonb_typeof(e -> 'hlc') IS DISTINCT FROM 'string'
         OR jsonb_typeof(e -> 'ciphertext') IS DISTINCT FROM 'string'
         OR jsonb_typeof(e -> 'sig') IS DISTINCT FROM 'string') THEN
      RAISE EXCEPTION 'every operation needs device_id, op_id, hlc, ciphertext and sig as strings and epoch as a number'
        USING ERRCODE = '22023';
    END IF;
    v_base := orvane_share_hold_seq(v_stream);
    IF v_base IS NULL THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'not_allowed');
    END IF;
    IF v_base + jsonb_array_length(ops) > 10000000 THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'quota');
    END IF;
    -- Operations sent again (their answer was lost) keep their first seq.
    WITH incoming AS (
      SELECT e, ord FROM jsonb_array_elements(ops) WITH ORDINALITY AS t(e, ord)
    ), fresh AS (
      SELECT DISTINCT ON (e ->> 'op_id') e, ord FROM incoming
      WHERE NOT EXISTS (SELECT 1 FROM orvane_share_ops o WHERE o.stream_id = v_stream AND o.op_id = incoming.e ->> 'op_id')
      ORDER BY e ->> 'op_id', ord
    ), numbered AS (
      SELECT e, v_base + row_number() OVER (ORDER BY ord) AS seq FROM fresh
    ), ins AS (
      INSERT INTO orvane_share_ops (stream_id, seq, user_id, device_id, op_id, epoch, hlc, ciphertext, sig)
      SELECT v_stream, seq, uid, e ->> 'device_id', e ->> 'op_id', (e ->> 'epoch')::bigint, e ->> 'hlc',
             e ->> 'ciphertext', e ->> 'sig'
      FROM numbered
      RETURNING op_id, seq
    )
    SELECT coalesce(jsonb_agg(op_id ORDER BY seq), '[]'::jsonb), coalesce(max(seq), v_base) INTO inserted, v_top FROM ins;
    PERFORM orvane_share_set_seq(v_stream, v_top);
    RETURN jsonb_build_object('ok', true, 'inserted', inserted, 'seq_max', v_top);
  END
  $$;

CREATE FUNCTION orvane_share_pull_all(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql STABLE
  AS $$
  DECLARE
    cursors jsonb := args -> 'p_cursors';
    v_limit bigint;
  BEGIN
    PERFORM orvane_require_user();
    IF jsonb_typeof(cursors) IS DISTINCT FROM 'object' OR jsonb_typeof(args -> 'p_limit') IS DISTINCT FROM 'number'
       OR EXISTS (SELECT 1 FROM jsonb_each(cursors) c WHERE jsonb_typeof(c.value) IS DISTINCT FROM 'number') THEN
      RAISE EXCEPTION 'p_cursors must map stream ids to numbers and p_limit be a number' USING ERRCODE = '22023';
    END IF;
    v_limit := least(greatest((args ->> 'p_limit')::bigint, 0), 2000);
    RETURN (
      SELECT coalesce(jsonb_agg(to_jsonb(x) ORDER BY x.stream_id, x.seq), '[]'::jsonb)
      FROM (
        SELECT o.seq, o.stream_id, o.user_id, o.device_id, o.op_id, o.epoch, o.hlc, o.ciphertext, o.sig, o.created_at
        FROM jsonb_each(cursors) AS c
        JOIN orvane_share_ops o ON o.stream_id = c.key AND o.seq > (c.value #>> '{}')::numeric
        ORDER BY o.stream_id, o.seq
        LIMIT v_limit
      ) AS x);
  END
  $$;

GRANT EXECUTE ON FUNCTION orvane_iso_time(text), orvane_arg_text(jsonb, text, integer), orvane_my_streams(jsonb), orvane_stream_create(jsonb),
  orvane_stream_stop(jsonb), orvane_stream_leave(jsonb), orvane_member_set(jsonb), orvane_member_remove(jsonb),
  orvane_share_key_put(jsonb), orvane_roster_put(jsonb), orvane_share_push(jsonb), orvane_share_pull_all(jsonb)
  TO orvane_app;
