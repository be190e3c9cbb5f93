-- Many stream keys put in one call, each element the arguments of
-- orvane_share_key_put and checked as it checks them; answers each one's
-- answer in order ({"ok": false, ...} stays that element's own). A refusal
-- any one raises refuses them all: nothing is stored.
CREATE OR REPLACE FUNCTION orvane_share_key_put_many(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    item jsonb;
    answers jsonb := '[]'::jsonb;
  BEGIN
    PERFORM orvane_require_user();
    FOR item IN SELECT e FROM jsonb_array_elements(orvane_batch_items(args, 'p_keys')) WITH ORDINALITY AS t(e, ord) ORDER BY ord LOOP
      answers := answers || jsonb_build_array(orvane_share_key_put(item));
    END LOOP;
    RETURN answers;
  END
  $$;
GRANT EXECUTE ON FUNCTION orvane_share_key_put_many(jsonb) TO orvane_app;
