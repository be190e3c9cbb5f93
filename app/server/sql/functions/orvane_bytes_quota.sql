-- The bytes quota is the server's setting bytes_quota, passed to every connection.
CREATE OR REPLACE FUNCTION orvane_bytes_quota() RETURNS bigint
  LANGUAGE sql STABLE
  AS $$ SELECT coalesce(nullif(current_setting('orvane.bytes_quota', true), '')::bigint, 8589934592) $$;
GRANT EXECUTE ON FUNCTION orvane_bytes_quota() TO orvane_app;
