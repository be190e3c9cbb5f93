-- Drops the streams of `p_user` that sign-ins proving no computer made, with
-- everything they hold (operations, keys, rosters, members, invites, and the
-- lists of a made-up group).
CREATE OR REPLACE FUNCTION orvane_drop_made_up_streams(p_user uuid) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    DELETE FROM orvane_streams s WHERE s.owner_id = p_user AND s.made_up;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_drop_made_up_streams(uuid) FROM PUBLIC;
