-- A group holds at most `lists_per_group` lists not stopped: every member of
-- the group reads each of them. Counted under a lock of the group's.
CREATE OR REPLACE FUNCTION orvane_group_lists_cap() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_most bigint := coalesce(nullif(current_setting('orvane.lists_per_group', true), '')::bigint, 500);
    v_group text;
  BEGIN
    FOR v_group IN SELECT DISTINCT group_stream_id FROM added WHERE group_stream_id IS NOT NULL ORDER BY 1 LOOP
      PERFORM pg_advisory_xact_lock(hashtextextended('orvane_group_lists:' || v_group, 0));
      IF (SELECT count(*) FROM orvane_streams s WHERE s.group_stream_id = v_group AND s.stopped_at IS NULL) > v_most THEN
        RAISE EXCEPTION 'a group holds at most % lists', v_most USING ERRCODE = '23514';
      END IF;
    END LOOP;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_group_lists_cap() FROM PUBLIC;
