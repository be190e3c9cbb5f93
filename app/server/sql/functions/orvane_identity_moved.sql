-- A published identity moved every stream its account is a member of: their
-- owners' computers read it with the members.
CREATE OR REPLACE FUNCTION orvane_identity_moved() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    UPDATE orvane_streams s SET moved = nextval('orvane_stream_moves')
    FROM (SELECT x.stream_id FROM orvane_streams x
          WHERE x.stream_id IN (SELECT m.stream_id FROM orvane_stream_members m
                                WHERE m.user_id IN (SELECT r.user_id FROM moved_rows r))
             OR x.group_stream_id IN (SELECT m.stream_id FROM orvane_stream_members m
                                      WHERE m.user_id IN (SELECT r.user_id FROM moved_rows r))
          ORDER BY x.stream_id FOR NO KEY UPDATE) AS t
    WHERE s.stream_id = t.stream_id;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_identity_moved() FROM PUBLIC;
