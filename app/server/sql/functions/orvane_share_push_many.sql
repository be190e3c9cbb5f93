-- Pushes to many streams in one call, each element the arguments of
-- orvane_share_push and checked as it checks them, their operations together
-- at most one push's; answers each one's answer in order ({"ok": false, ...}
-- stays that element's own). A refusal any one raises refuses them all:
-- nothing is stored.
CREATE OR REPLACE FUNCTION orvane_share_push_many(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    items jsonb := orvane_batch_items(args, 'p_pushes');
    item jsonb;
    answers jsonb := '[]'::jsonb;
  BEGIN
    PERFORM orvane_require_user();
    IF (SELECT sum(CASE WHEN jsonb_typeof(e -> 'p_ops') = 'array' THEN jsonb_array_length(e -> 'p_ops') ELSE 0 END)
        FROM jsonb_array_elements(items) AS e) > orvane_push_limit() THEN
      RAISE EXCEPTION 'the pushes carry more than % operations in all', orvane_push_limit() USING ERRCODE = '22023';
    END IF;
    FOR item IN SELECT e FROM jsonb_array_elements(items) WITH ORDINALITY AS t(e, ord) ORDER BY ord LOOP
      answers := answers || jsonb_build_array(orvane_share_push(item));
    END LOOP;
    RETURN answers;
  END
  $$;
GRANT EXECUTE ON FUNCTION orvane_share_push_many(jsonb) TO orvane_app;
