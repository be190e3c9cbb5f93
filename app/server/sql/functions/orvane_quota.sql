-- The operation quotas are the server's settings (ops_quota per account,
-- stream_ops_quota per shared stream), which it passes to every connection;
-- a push past one answers the reason "quota".
CREATE OR REPLACE FUNCTION orvane_quota(p_name text) RETURNS bigint
  LANGUAGE sql STABLE
  AS $$ SELECT coalesce(nullif(current_setting('orvane.' || p_name, true), '')::bigint, 10000000) $$;
GRANT EXECUTE ON FUNCTION orvane_quota(text) TO orvane_app;
