-- Whether the caller's push of `p_ops` operations fits the stream's quota
-- (`stream_ops_quota`), counted by what the stream holds now of its owner and
-- of every writer with a membership not removed, of the stream or of a group
-- above it: what a removed member wrote stops counting. The writers other
-- than the owner hold at most half of it, each his own share of that half, so
-- no collaborator fills the owner's own list for him nor shuts the other
-- collaborators out; the owner's push is refused only by what he wrote
-- himself beside that half. Run under the stream's lock a push holds, so the
-- counts are those it adds to.
CREATE OR REPLACE FUNCTION orvane_share_room(p_stream text, p_ops integer) RETURNS boolean
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_quota bigint := orvane_quota('stream_ops_quota');
    v_owner uuid;
    v_owners bigint;
    v_others bigint;
    v_mine bigint;
    v_writers bigint;
  BEGIN
    SELECT owner_id INTO v_owner FROM orvane_streams WHERE stream_id = p_stream;
    WITH RECURSIVE chain AS (
      SELECT s.stream_id, s.group_stream_id, 0 AS depth FROM orvane_streams s WHERE s.stream_id = p_stream
      UNION ALL
      SELECT g.stream_id, g.group_stream_id, chain.depth + 1 FROM orvane_streams g
      JOIN chain ON g.stream_id = chain.group_stream_id
      WHERE chain.depth < 4
    ), members AS (
      SELECT m.user_id, bool_or(m.role IN ('owner', 'collaborator')) AS writes FROM chain
      JOIN orvane_stream_members m ON m.stream_id = chain.stream_id
      WHERE m.removed_at IS NULL AND m.user_id <> v_owner
      GROUP BY m.user_id
    )
    SELECT coalesce(sum(c.ops) FILTER (WHERE c.user_id = v_owner), 0),
           coalesce(sum(c.ops) FILTER (WHERE c.user_id <> v_owner), 0),
           coalesce(sum(c.ops) FILTER (WHERE c.user_id = orvane_uid()), 0),
           (SELECT count(*) FROM members WHERE writes)
      INTO v_owners, v_others, v_mine, v_writers
    FROM orvane_share_op_counts c
    WHERE c.stream_id = p_stream
      AND (c.user_id = v_owner OR c.user_id IN (SELECT user_id FROM members));
    IF orvane_uid() = v_owner THEN
      RETURN v_owners + least(v_others, v_quota / 2) + p_ops <= v_quota;
    END IF;
    RETURN v_mine + p_ops <= v_quota / 2 / greatest(v_writers, 1) AND v_owners + v_others + p_ops <= v_quota;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_share_room(text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_share_room(text, integer) TO orvane_app;
