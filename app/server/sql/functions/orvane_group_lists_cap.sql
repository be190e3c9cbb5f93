-- A group holds at most `lists_per_group` lists not stopped of its owner's,
-- and as many again that its members made: every member of the group reads
-- each of them, and a collaborator's many never leave the owner without room
-- in his own group. Counted under a lock of the group's.
CREATE OR REPLACE FUNCTION orvane_group_lists_cap() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_most bigint := coalesce(nullif(current_setting('orvane.lists_per_group', true), '')::bigint, 500);
    v_group record;
  BEGIN
    FOR v_group IN
      SELECT a.group_stream_id AS id, bool_or(a.owner_id = g.owner_id) AS owners, bool_or(a.owner_id <> g.owner_id) AS members,
             g.owner_id
      FROM added a JOIN orvane_streams g ON g.stream_id = a.group_stream_id
      GROUP BY a.group_stream_id, g.owner_id ORDER BY 1 LOOP
      PERFORM pg_advisory_xact_lock(hashtextextended('orvane_group_lists:' || v_group.id, 0));
      IF v_group.owners AND (SELECT count(*) FROM orvane_streams s WHERE s.group_stream_id = v_group.id
                             AND s.stopped_at IS NULL AND s.owner_id = v_group.owner_id) > v_most THEN
        RAISE EXCEPTION 'a group holds at most % lists', v_most USING ERRCODE = '23514';
      END IF;
      IF v_group.members AND (SELECT count(*) FROM orvane_streams s WHERE s.group_stream_id = v_group.id
                              AND s.stopped_at IS NULL AND s.owner_id <> v_group.owner_id) > v_most THEN
        RAISE EXCEPTION 'a group holds at most % lists its members made', v_most USING ERRCODE = '23514';
      END IF;
    END LOOP;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_group_lists_cap() FROM PUBLIC;
