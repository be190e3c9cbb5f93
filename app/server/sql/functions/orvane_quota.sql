-- The quotas are the server's settings (ops_quota per account, stream_ops_quota
-- per shared stream, bytes_quota per account), which it passes to every
-- connection; a push past one answers the reason "quota". Without the setting
-- (a session of an administrator, say) each is the server's default.
CREATE OR REPLACE FUNCTION orvane_quota(p_name text) RETURNS bigint
  LANGUAGE sql STABLE
  AS $$ SELECT coalesce(nullif(current_setting('orvane.' || p_name, true), '')::bigint,
                        CASE p_name WHEN 'bytes_quota' THEN 8589934592 ELSE 10000000 END) $$;
GRANT EXECUTE ON FUNCTION orvane_quota(text) TO orvane_app;
