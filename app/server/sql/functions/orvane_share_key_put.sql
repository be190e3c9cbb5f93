-- A stream key sealed for one recipient. A member of a shared group is a
-- member of each of its lists, so the keys of those lists reach it too.
CREATE OR REPLACE FUNCTION orvane_share_key_put(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    v_stream text := orvane_arg_text(args, 'p_stream');
    v_recipient uuid := orvane_arg_text(args, 'p_recipient', 64)::uuid;
    v_sealed text := orvane_arg_text(args, 'p_sealed', 8192);
    v_sig text := orvane_arg_text(args, 'p_sig', 512);
    v_epoch bigint;
    v_newest bigint;
  BEGIN
    PERFORM orvane_require_user();
    IF jsonb_typeof(args -> 'p_epoch') IS DISTINCT FROM 'number' THEN
      RAISE EXCEPTION 'p_epoch must be a number' USING ERRCODE = '22023';
    END IF;
    v_epoch := (args ->> 'p_epoch')::bigint;
    IF NOT orvane_is_owner(v_stream) THEN
      RAISE EXCEPTION 'only the owner hands out keys' USING ERRCODE = '42501';
    END IF;
    -- A key goes only to someone who is in the share now: a member of the
    -- stream, or of the shared group the stream's list lies in.
    IF NOT EXISTS (
      WITH RECURSIVE chain AS (
        SELECT s.stream_id, s.group_stream_id, 0 AS depth FROM orvane_streams s
        WHERE s.stream_id = v_stream AND s.stopped_at IS NULL
        UNION ALL
        SELECT g.stream_id, g.group_stream_id, chain.depth + 1 FROM orvane_streams g
        JOIN chain ON g.stream_id = chain.group_stream_id
        WHERE g.stopped_at IS NULL AND chain.depth < 4
      )
      SELECT 1 FROM chain JOIN orvane_stream_members m ON m.stream_id = chain.stream_id
      WHERE m.user_id = v_recipient AND m.removed_at IS NULL AND (m.access_until IS NULL OR m.access_until > now())) THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'not_member');
    END IF;
    -- One stream's key puts one after the other, so two rotations cannot both
    -- see the same newest epoch.
    PERFORM pg_advisory_xact_lock(hashtextextended('orvane_share_key_put:' || v_stream, 0));
    SELECT max(epoch) INTO v_newest FROM orvane_share_keys
    WHERE stream_id = v_stream AND recipient_id = orvane_uid();
    IF v_recipient = orvane_uid() THEN
      IF v_epoch <= coalesce(v_newest, 0) THEN
        RETURN jsonb_build_object('ok', false, 'reason', 'epoch_taken', 'epoch', v_newest);
      END IF;
      IF v_epoch <> coalesce(v_newest, 0) + 1 THEN
        RETURN jsonb_build_object('ok', false, 'reason', 'epoch_gap', 'epoch', v_newest);
      END IF;
      INSERT INTO orvane_share_keys (stream_id, epoch, recipient_id, sealed, sig)
      VALUES (v_stream, v_epoch, v_recipient, v_sealed, v_sig);
      RETURN jsonb_build_object('ok', true);
    END IF;
    IF v_epoch < 1 OR v_epoch > coalesce(v_newest, 0) THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'no_epoch', 'epoch', v_newest);
    END IF;
    INSERT INTO orvane_share_keys (stream_id, epoch, recipient_id, sealed, sig)
    VALUES (v_stream, v_epoch, v_recipient, v_sealed, v_sig)
    ON CONFLICT (stream_id, epoch, recipient_id) DO UPDATE SET sealed = EXCLUDED.sealed, sig = EXCLUDED.sig;
    RETURN jsonb_build_object('ok', true);
  END
  $$;
GRANT EXECUTE ON FUNCTION orvane_share_key_put(jsonb) TO orvane_app;
