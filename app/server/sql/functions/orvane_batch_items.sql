-- The elements of a call that does many of one thing at once: an array of 1
-- to 100 objects, each then checked by the single call it stands for.
CREATE OR REPLACE FUNCTION orvane_batch_items(args jsonb, p_key text) RETURNS jsonb
  LANGUAGE plpgsql IMMUTABLE
  AS $$
  BEGIN
    IF jsonb_typeof(args -> p_key) IS DISTINCT FROM 'array' OR jsonb_array_length(args -> p_key) NOT BETWEEN 1 AND 100
       OR EXISTS (SELECT 1 FROM jsonb_array_elements(args -> p_key) AS e WHERE jsonb_typeof(e) <> 'object') THEN
      RAISE EXCEPTION '% must be an array of 1 to 100 objects', p_key USING ERRCODE = '22023';
    END IF;
    RETURN args -> p_key;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_batch_items(jsonb, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_batch_items(jsonb, text) TO orvane_app;
