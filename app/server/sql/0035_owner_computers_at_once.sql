-- Two of the owner's computers that see the same change in the same turn
-- (a member removed) both make a new key and a new roster.
--
-- The owner's own copy of an epoch's key is what every computer of the
-- account opens, so it is written once: two of the owner's computers that
-- rotate in the same turn both ask for the next epoch, the first is stored
-- and the other is told the epoch is taken and takes up the stored key.
-- Overwriting it left each computer sealing under a key the others never
-- held. A member's copy may still be sealed again (a new published identity
-- of theirs), but only of an epoch the stream has.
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
    -- A key goes only to someone who is in the share now.
    IF NOT EXISTS (SELECT 1 FROM orvane_stream_members WHERE stream_id = v_stream AND user_id = v_recipient
                   AND removed_at IS NULL AND (access_until IS NULL OR access_until > now())) THEN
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

-- Of two rosters of the same version the second is stale, as one below the
-- newest is; it used to fail on the table's key instead and end that
-- computer's pass.
CREATE OR REPLACE FUNCTION orvane_roster_put(args jsonb) RETURNS jsonb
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
    PERFORM pg_advisory_xact_lock(hashtextextended('orvane_roster_put:' || v_stream, 0));
    IF EXISTS (SELECT 1 FROM orvane_rosters WHERE stream_id = v_stream AND version >= v_version) THEN
      RETURN jsonb_build_object('ok', false, 'reason', 'stale');
    END IF;
    INSERT INTO orvane_rosters (stream_id, version, roster, sig) VALUES (v_stream, v_version, args -> 'p_roster', v_sig);
    RETURN jsonb_build_object('ok', true);
  END
  $$;
