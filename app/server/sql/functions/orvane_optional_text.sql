CREATE OR REPLACE FUNCTION orvane_optional_text(args jsonb, p_key text, p_max integer DEFAULT 200) RETURNS text
  LANGUAGE plpgsql IMMUTABLE
  AS $$
  BEGIN
    IF args -> p_key IS NULL OR jsonb_typeof(args -> p_key) = 'null' THEN
      RETURN NULL;
    END IF;
    RETURN orvane_arg_text(args, p_key, p_max);
  END
  $$;
GRANT EXECUTE ON FUNCTION orvane_optional_text(jsonb, text, integer) TO orvane_app;
