-- A writer's hold on a stream's seq counter, kept until the push commits so
-- a puller never sees a seq appear below one it has seen. NULL for a caller
-- who may not write.
CREATE OR REPLACE FUNCTION orvane_share_hold_seq(p_stream text) RETURNS bigint
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_base bigint;
  BEGIN
    IF NOT orvane_can_write(p_stream) THEN
      RETURN NULL;
    END IF;
    SELECT last_seq INTO v_base FROM orvane_streams WHERE stream_id = p_stream FOR NO KEY UPDATE;
    RETURN v_base;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_share_hold_seq(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_share_hold_seq(text) TO orvane_app;
