CREATE OR REPLACE FUNCTION orvane_is_member(p_stream text) RETURNS boolean
  LANGUAGE sql STABLE AS $$ SELECT orvane_stream_role(p_stream) IS NOT NULL $$;
GRANT EXECUTE ON FUNCTION orvane_is_member(text) TO orvane_app;
