-- An account owns at most `streams_per_account` streams not stopped, lists
-- and groups, in groups or not: each of its computers takes every one up, with
-- a key, a roster and its members. Counted under a lock of the account's, so
-- streams made at once count each other; a stopped one gives its place back.
CREATE OR REPLACE FUNCTION orvane_account_streams_cap() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_most bigint := coalesce(nullif(current_setting('orvane.streams_per_account', true), '')::bigint, 5000);
    v_owner uuid;
  BEGIN
    FOR v_owner IN SELECT DISTINCT owner_id FROM added ORDER BY 1 LOOP
      PERFORM pg_advisory_xact_lock(hashtextextended('orvane_account_streams:' || v_owner::text, 0));
      IF (SELECT count(*) FROM orvane_streams s WHERE s.owner_id = v_owner AND s.stopped_at IS NULL) > v_most THEN
        RAISE EXCEPTION 'an account holds at most % shared lists and groups', v_most USING ERRCODE = '23514';
      END IF;
    END LOOP;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_account_streams_cap() FROM PUBLIC;
