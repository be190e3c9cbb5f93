-- Drops what sign-ins with no proof of a computer of `p_user` wrote: their
-- computers with the operations those put in the account's streams, and the
-- certificates and list keys they wrote, and the streams they made (marked
-- made up, with everything those hold). A group one of them made
-- stays while it holds a list that is the account's own, which goes with it
-- otherwise.
CREATE OR REPLACE FUNCTION orvane_drop_unproven(p_user uuid) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_devices text[] := ARRAY(SELECT r.device_id FROM orvane_sync_devices r WHERE r.user_id = p_user AND r.unproven);
  BEGIN
    IF cardinality(v_devices) > 0 THEN
      DELETE FROM orvane_sync_ops o WHERE o.user_id = p_user AND o.device_id = ANY (v_devices);
      -- What a stream holds of the account counts against its room there: the rows give theirs back.
      WITH gone AS (DELETE FROM orvane_share_ops o WHERE o.user_id = p_user AND o.device_id = ANY (v_devices)
                    RETURNING o.stream_id)
      UPDATE orvane_share_op_counts c SET ops = greatest(c.ops - g.n, 0)
      FROM (SELECT stream_id, count(*) AS n FROM gone GROUP BY stream_id) g
      WHERE c.stream_id = g.stream_id AND c.user_id = p_user;
      PERFORM orvane_drop_computers(p_user, v_devices);
    END IF;
    DELETE FROM orvane_device_certs c WHERE c.user_id = p_user AND c.unproven;
    DELETE FROM orvane_sync_list_keys k WHERE k.user_id = p_user AND k.unproven;
    DELETE FROM orvane_streams s
    WHERE s.owner_id = p_user AND s.made_up
      AND NOT EXISTS (SELECT 1 FROM orvane_streams l WHERE l.group_stream_id = s.stream_id AND NOT l.made_up);
  END
  $$;
REVOKE ALL ON FUNCTION orvane_drop_unproven(uuid) FROM PUBLIC;
