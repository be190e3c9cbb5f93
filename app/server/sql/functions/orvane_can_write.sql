CREATE OR REPLACE FUNCTION orvane_can_write(p_stream text) RETURNS boolean
  LANGUAGE sql STABLE AS $$ SELECT coalesce(orvane_stream_role(p_stream) IN ('owner', 'collaborator'), false) $$;
GRANT EXECUTE ON FUNCTION orvane_can_write(text) TO orvane_app;
