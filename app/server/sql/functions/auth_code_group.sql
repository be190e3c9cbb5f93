-- The network group counted for the bound of an address over all networks: an
-- IPv4 /24 as it is, an IPv6 /64 widened to its /48, so one customer's many
-- /64s count as one.
CREATE OR REPLACE FUNCTION auth_code_group(p_group text) RETURNS text
  LANGUAGE sql IMMUTABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT CASE WHEN p_group ~ '^[0-9a-f:]+/64$'
                THEN host(network(set_masklen(split_part(p_group, '/', 1)::inet, 48))) || '/48'
                ELSE p_group END
  $$;
REVOKE ALL ON FUNCTION auth_code_group(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_code_group(text) TO orvane_app;
