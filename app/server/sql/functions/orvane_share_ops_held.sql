-- The operations of `p_ids` that a stream the caller reads holds, each looked
-- up on its own through the (stream_id, op_id) index, asked as the read
-- policies ask: of a member, from a computer not removed. Past the policy:
-- its own condition on stream_id, beside the caller's, leaves the planner no
-- cheaper way by that index than by (stream_id, seq), and on a stream whose
-- rows came since the table's statistics were taken it walked the whole
-- stream for each push, so that every push cost more than the one before.
CREATE OR REPLACE FUNCTION orvane_share_ops_held(p_stream text, p_ids text[])
  RETURNS TABLE (op_id text, user_id uuid, seq bigint)
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT o.op_id, o.user_id, o.seq FROM unnest(p_ids) AS i(id)
    CROSS JOIN LATERAL (SELECT s.op_id, s.user_id, s.seq FROM orvane_share_ops s
                        WHERE s.stream_id = p_stream AND s.op_id = i.id LIMIT 1) AS o
    WHERE orvane_is_member(p_stream) AND orvane_session_not_removed()
  $$;
REVOKE ALL ON FUNCTION orvane_share_ops_held(text, text[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_share_ops_held(text, text[]) TO orvane_app;
