-- A share operation is stored only at an epoch the stream has a key for: the
-- owner's own copies run from 1 to the newest without a gap, so that is the
-- range. A row at any other epoch is one no member can open, and a member's
-- computer holds the stream at such a row waiting for its key.
CREATE OR REPLACE FUNCTION orvane_share_newest_epoch(p_stream text) RETURNS bigint
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT max(k.epoch) FROM orvane_share_keys k JOIN orvane_streams s ON s.stream_id = k.stream_id
    WHERE k.stream_id = p_stream AND k.recipient_id = s.owner_id
  $$;
REVOKE ALL ON FUNCTION orvane_share_newest_epoch(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_share_newest_epoch(text) TO orvane_app;
