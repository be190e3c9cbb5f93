-- Many rosters put in one call, each element the arguments of
-- orvane_roster_put and checked as it checks them; answers each one's answer
-- in order ({"ok": false, "reason": "stale"} stays that element's own). A
-- refusal any one raises refuses them all: nothing is stored.
CREATE OR REPLACE FUNCTION orvane_roster_put_many(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    item jsonb;
    answers jsonb := '[]'::jsonb;
  BEGIN
    PERFORM orvane_require_user();
    FOR item IN SELECT e FROM jsonb_array_elements(orvane_batch_items(args, 'p_rosters')) WITH ORDINALITY AS t(e, ord) ORDER BY ord LOOP
      answers := answers || jsonb_build_array(orvane_roster_put(item));
    END LOOP;
    RETURN answers;
  END
  $$;
GRANT EXECUTE ON FUNCTION orvane_roster_put_many(jsonb) TO orvane_app;
