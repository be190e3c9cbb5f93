-- The roster version in force at a moment (the one the server took last at
-- or before it), with the moment the next was taken: a row is judged by the
-- roster its stream had when the row was stored. Null when no version of
-- that time is known (taken before versions kept their time). What the
-- caller may read is decided by the rosters' policies.
CREATE OR REPLACE FUNCTION orvane_roster_history(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql STABLE
  AS $$
  DECLARE
    v_stream text := orvane_arg_text(args, 'p_stream');
    v_text text := orvane_arg_text(args, 'p_at', 64);
    v_at timestamptz;
    v_found record;
    v_until timestamptz;
  BEGIN
    PERFORM orvane_require_user();
    -- An instant as the program writes it, not one of the database's words for one ("now", "epoch").
    IF v_text !~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}(\.[0-9]{1,9})?(Z|[+-][0-9]{2}:[0-9]{2})$' THEN
      RAISE EXCEPTION 'p_at must be a time' USING ERRCODE = '22023';
    END IF;
    BEGIN
      v_at := v_text::timestamptz;
    EXCEPTION WHEN others THEN
      RAISE EXCEPTION 'p_at must be a time' USING ERRCODE = '22023';
    END;
    SELECT r.version, r.roster, r.sig, r.taken_at INTO v_found
    FROM (SELECT version, roster, sig, taken_at FROM orvane_rosters WHERE stream_id = v_stream AND taken_at IS NOT NULL
          UNION ALL
          SELECT version, roster, sig, taken_at FROM orvane_roster_history WHERE stream_id = v_stream) r
    WHERE r.taken_at <= v_at
    ORDER BY r.taken_at DESC, r.version DESC LIMIT 1;
    IF NOT FOUND THEN
      RETURN 'null'::jsonb;
    END IF;
    SELECT min(n.taken_at) INTO v_until
    FROM (SELECT taken_at FROM orvane_rosters WHERE stream_id = v_stream
          UNION ALL
          SELECT taken_at FROM orvane_roster_history WHERE stream_id = v_stream) n
    WHERE n.taken_at > v_found.taken_at;
    RETURN jsonb_build_object('stream_id', v_stream, 'version', v_found.version, 'roster', v_found.roster,
                              'sig', v_found.sig, 'taken_at', v_found.taken_at, 'until', v_until);
  END
  $$;
GRANT EXECUTE ON FUNCTION orvane_roster_history(jsonb) TO orvane_app;
