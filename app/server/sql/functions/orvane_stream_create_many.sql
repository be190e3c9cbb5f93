-- Many streams made in one call (a shared group's lists), each element the
-- arguments of orvane_stream_create and checked as it checks them; answers
-- their ids in order. A refusal of any one refuses them all: nothing is made.
CREATE OR REPLACE FUNCTION orvane_stream_create_many(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    item jsonb;
    answers jsonb := '[]'::jsonb;
  BEGIN
    PERFORM orvane_require_user();
    FOR item IN SELECT e FROM jsonb_array_elements(orvane_batch_items(args, 'p_streams')) WITH ORDINALITY AS t(e, ord) ORDER BY ord LOOP
      answers := answers || jsonb_build_array(orvane_stream_create(item));
    END LOOP;
    RETURN answers;
  END
  $$;
GRANT EXECUTE ON FUNCTION orvane_stream_create_many(jsonb) TO orvane_app;
