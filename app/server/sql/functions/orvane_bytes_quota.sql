-- The bytes quota, read as the operation quotas are.
CREATE OR REPLACE FUNCTION orvane_bytes_quota() RETURNS bigint
  LANGUAGE sql STABLE
  AS $$ SELECT orvane_quota('bytes_quota') $$;
GRANT EXECUTE ON FUNCTION orvane_bytes_quota() TO orvane_app;
