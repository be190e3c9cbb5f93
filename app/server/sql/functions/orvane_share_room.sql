-- Whether the caller's push of `p_ops` operations fits the stream's quota
-- (`stream_ops_quota`), counted by what the stream holds now of its owner and
-- of its members not removed: what a removed member wrote stops counting.
-- The members other than the owner hold at most half of it together, so no
-- collaborator fills the owner's own list for him; the owner's push is
-- refused only by what he wrote himself beside that half. Run under the
-- stream's lock a push holds, so the counts are those it adds to.
CREATE OR REPLACE FUNCTION orvane_share_room(p_stream text, p_ops integer) RETURNS boolean
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_quota bigint := orvane_quota('stream_ops_quota');
    v_owner uuid;
    v_owners bigint;
    v_others bigint;
  BEGIN
    SELECT owner_id INTO v_owner FROM orvane_streams WHERE stream_id = p_stream;
    SELECT coalesce(sum(c.ops) FILTER (WHERE c.user_id = v_owner), 0),
           coalesce(sum(c.ops) FILTER (WHERE c.user_id <> v_owner), 0)
      INTO v_owners, v_others
    FROM orvane_share_op_counts c
    WHERE c.stream_id = p_stream
      AND (c.user_id = v_owner OR EXISTS (SELECT 1 FROM orvane_stream_members m
                                          WHERE m.stream_id = c.stream_id AND m.user_id = c.user_id
                                            AND m.removed_at IS NULL));
    IF orvane_uid() = v_owner THEN
      RETURN v_owners + least(v_others, v_quota / 2) + p_ops <= v_quota;
    END IF;
    RETURN v_others + p_ops <= v_quota / 2 AND v_owners + v_others + p_ops <= v_quota;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_share_room(text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_share_room(text, integer) TO orvane_app;
