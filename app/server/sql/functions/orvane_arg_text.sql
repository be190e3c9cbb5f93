CREATE OR REPLACE FUNCTION orvane_arg_text(args jsonb, p_key text, p_max integer DEFAULT 200) RETURNS text
  LANGUAGE plpgsql IMMUTABLE
  AS $$
  BEGIN
    IF jsonb_typeof(args -> p_key) IS DISTINCT FROM 'string' OR length(args ->> p_key) > p_max THEN
      RAISE EXCEPTION '% must be a string of at most % characters', p_key, p_max USING ERRCODE = '22023';
    END IF;
    RETURN args ->> p_key;
  END
  $$;
GRANT EXECUTE ON FUNCTION orvane_arg_text(jsonb, text, integer) TO orvane_app;
