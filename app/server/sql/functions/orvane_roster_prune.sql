-- Once its owner puts a roster, versions older than the four newest leave
-- the table a computer reads its newest roster from. Those a stored row of
-- their time needs (one stored from when the version was taken until the
-- next was) are kept apart, for the reader that judges a row by the roster
-- in force when it was stored. A version leaves only once a newer one was
-- taken, so no later row can fall in its time: what is not kept then is
-- never needed. Past the owner's bytes quota the old versions go as they
-- always did: a new roster is never refused, so that the owner can always
-- remove a member.
CREATE OR REPLACE FUNCTION orvane_roster_prune(p_stream text) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_keep bigint;
  BEGIN
    IF NOT orvane_is_owner(p_stream) THEN
      RETURN;
    END IF;
    SELECT k.version INTO v_keep FROM orvane_rosters k WHERE k.stream_id = p_stream
    ORDER BY k.version DESC OFFSET 3 LIMIT 1;
    IF v_keep IS NULL THEN
      RETURN;
    END IF;
    BEGIN
      WITH timed AS (
        SELECT r.version, r.taken_at, lead(r.taken_at) OVER (ORDER BY r.taken_at, r.version) AS next_at
        FROM orvane_rosters r WHERE r.stream_id = p_stream AND r.taken_at IS NOT NULL),
      old AS (
        DELETE FROM orvane_rosters
        WHERE stream_id = p_stream AND version < v_keep
        RETURNING stream_id, version, roster, sig, taken_at)
      INSERT INTO orvane_roster_history (stream_id, version, roster, sig, taken_at)
      SELECT old.stream_id, old.version, old.roster, old.sig, old.taken_at
      FROM old JOIN timed ON timed.version = old.version
      WHERE timed.next_at IS NOT NULL
        AND EXISTS (SELECT 1 FROM orvane_share_ops o
                    WHERE o.stream_id = p_stream AND o.created_at >= timed.taken_at AND o.created_at < timed.next_at)
      ON CONFLICT (stream_id, version) DO NOTHING;
    EXCEPTION WHEN check_violation THEN
      DELETE FROM orvane_rosters WHERE stream_id = p_stream AND version < v_keep;
    END;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_roster_prune(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_roster_prune(text) TO orvane_app;
