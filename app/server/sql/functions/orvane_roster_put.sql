-- Of two rosters of the same version the second is stale, as one below the
-- newest is: answered as such rather than failing on the table's key, which
-- would end that computer's pass. Older versions than the four newest go.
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
    PERFORM orvane_roster_prune(v_stream);
    RETURN jsonb_build_object('ok', true);
  END
  $$;
GRANT EXECUTE ON FUNCTION orvane_roster_put(jsonb) TO orvane_app;
