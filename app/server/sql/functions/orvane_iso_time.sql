-- Times are taken in ISO form only, as the REST routes take them.
CREATE OR REPLACE FUNCTION orvane_iso_time(p_text text) RETURNS timestamptz
  LANGUAGE plpgsql STABLE
  AS $$
  BEGIN
    IF p_text !~ '^\d{4}-\d{2}-\d{2}[T ]\d{2}:\d{2}(:\d{2}(\.\d{1,9})?)?(Z|[+-]\d{2}(:?\d{2})?)$' THEN
      RAISE EXCEPTION 'times are written as ISO date and time with an offset' USING ERRCODE = '22007';
    END IF;
    RETURN p_text::timestamptz;
  END
  $$;
GRANT EXECUTE ON FUNCTION orvane_iso_time(text) TO orvane_app;
