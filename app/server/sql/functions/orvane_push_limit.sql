-- The most operations one push may carry, personal or shared; a longer push
-- answers "too many operations in one push" before any quota is counted.
CREATE OR REPLACE FUNCTION orvane_push_limit() RETURNS integer
  LANGUAGE sql IMMUTABLE
  AS $$ SELECT 1000 $$;
GRANT EXECUTE ON FUNCTION orvane_push_limit() TO orvane_app;
