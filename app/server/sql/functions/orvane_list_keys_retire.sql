-- The account's computers mark the keys of lists they deleted retired, any
-- number of lists in one call; the keys stay. Row policies keep it to the
-- caller's own keys and a computer not removed, and the update's trigger
-- (`orvane_list_key_retire`) to a computer made with proof.
CREATE OR REPLACE FUNCTION orvane_list_keys_retire(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    uid uuid := orvane_require_user();
    lists jsonb := args -> 'p_lists';
    n bigint;
  BEGIN
    IF jsonb_typeof(lists) IS DISTINCT FROM 'array' OR jsonb_array_length(lists) > 1000
       OR EXISTS (SELECT 1 FROM jsonb_array_elements(lists) l
                  WHERE jsonb_typeof(l) IS DISTINCT FROM 'string' OR length(l #>> '{}') NOT BETWEEN 1 AND 200) THEN
      RAISE EXCEPTION 'p_lists must list at most 1000 list ids' USING ERRCODE = '22023';
    END IF;
    UPDATE orvane_sync_list_keys SET retired = true
    WHERE user_id = uid AND NOT retired AND list_id IN (SELECT jsonb_array_elements_text(lists));
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN jsonb_build_object('retired', n);
  END
  $$;
REVOKE ALL ON FUNCTION orvane_list_keys_retire(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_list_keys_retire(jsonb) TO orvane_app;
