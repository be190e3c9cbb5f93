CREATE OR REPLACE FUNCTION orvane_text_arg(args jsonb, name text, fallback text) RETURNS text
  LANGUAGE plpgsql IMMUTABLE
  AS $$
  BEGIN
    IF args -> name IS NULL OR jsonb_typeof(args -> name) = 'null' THEN
      IF fallback IS NULL THEN
        RAISE EXCEPTION '% is required', name USING ERRCODE = '22023';
      END IF;
      RETURN fallback;
    END IF;
    IF jsonb_typeof(args -> name) <> 'string' OR length(args ->> name) > 100 THEN
      RAISE EXCEPTION '% must be a short string', name USING ERRCODE = '22023';
    END IF;
    RETURN args ->> name;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_text_arg(jsonb, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_text_arg(jsonb, text, text) TO orvane_app;
