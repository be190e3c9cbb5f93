-- Deleting the signed-in account takes every row of it along (ON DELETE
-- CASCADE). The typed confirmation must be the account's own address.
CREATE OR REPLACE FUNCTION auth_delete_self(p_confirm text) RETURNS boolean
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    WITH gone AS (
      DELETE FROM auth_users
      WHERE id = orvane_uid() AND email = lower(p_confirm)
      RETURNING id)
    SELECT EXISTS (SELECT 1 FROM gone)
  $$;
REVOKE ALL ON FUNCTION auth_delete_self(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_delete_self(text) TO orvane_app;
