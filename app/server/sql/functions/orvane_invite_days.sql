CREATE OR REPLACE FUNCTION orvane_invite_days(args jsonb) RETURNS interval
  LANGUAGE plpgsql IMMUTABLE
  AS $$
  DECLARE
    v_days numeric;
  BEGIN
    IF args -> 'p_expires_days' IS NULL OR jsonb_typeof(args -> 'p_expires_days') = 'null' THEN
      RETURN interval '7 days';
    END IF;
    IF jsonb_typeof(args -> 'p_expires_days') IS DISTINCT FROM 'number' THEN
      RAISE EXCEPTION 'p_expires_days must be a number' USING ERRCODE = '22023';
    END IF;
    v_days := (args ->> 'p_expires_days')::numeric;
    IF v_days < 1 OR v_days > 30 THEN
      RAISE EXCEPTION 'an invite lasts from 1 to 30 days' USING ERRCODE = '22023';
    END IF;
    RETURN make_interval(days => v_days::integer);
  END
  $$;
GRANT EXECUTE ON FUNCTION orvane_invite_days(jsonb) TO orvane_app;
