CREATE OR REPLACE FUNCTION orvane_session() RETURNS uuid
  LANGUAGE sql STABLE
  AS $$ SELECT nullif(current_setting('orvane.session', true), '')::uuid $$;
REVOKE ALL ON FUNCTION orvane_session() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_session() TO orvane_app;
