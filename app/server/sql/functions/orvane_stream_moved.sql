-- The streams of the rows a statement wrote, and the lists of those that are
-- groups (a group's members and keys reach its lists), moved now. Taken in
-- one order, so two statements moving the same streams wait, not deadlock;
-- and no stronger than the update needs, so a writer holding a stream's key
-- lock for its foreign key (an invite made at once) is not waited on.
CREATE OR REPLACE FUNCTION orvane_stream_moved() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    UPDATE orvane_streams s SET moved = nextval('orvane_stream_moves')
    FROM (SELECT x.stream_id FROM orvane_streams x
          WHERE x.stream_id IN (SELECT r.stream_id FROM moved_rows r)
             OR x.group_stream_id IN (SELECT r.stream_id FROM moved_rows r)
          ORDER BY x.stream_id FOR NO KEY UPDATE) AS t
    WHERE s.stream_id = t.stream_id;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_stream_moved() FROM PUBLIC;
