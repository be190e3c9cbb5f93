-- Keeps each writer's count of the operations a stream holds of it, which the
-- stream's quota counts by (`orvane_share_room`).
CREATE OR REPLACE FUNCTION orvane_count_share_ops() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    INSERT INTO orvane_share_op_counts AS c (stream_id, user_id, ops)
    SELECT stream_id, user_id, count(*) FROM added GROUP BY stream_id, user_id
    ON CONFLICT (stream_id, user_id) DO UPDATE SET ops = c.ops + excluded.ops;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_count_share_ops() FROM PUBLIC;
