-- The verified user of the running request, set local to its transaction by
-- the service after it checked the access token; NULL for anonymous calls.
CREATE OR REPLACE FUNCTION orvane_uid() RETURNS uuid
  LANGUAGE sql STABLE
  AS $$ SELECT nullif(current_setting('orvane.user_id', true), '')::uuid $$;
GRANT EXECUTE ON FUNCTION orvane_uid() TO orvane_app;
