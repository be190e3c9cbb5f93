CREATE OR REPLACE FUNCTION orvane_share_set_seq(p_stream text, p_top bigint) RETURNS void
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ UPDATE orvane_streams SET last_seq = greatest(last_seq, p_top)
        WHERE stream_id = p_stream AND orvane_can_write(p_stream) $$;
REVOKE ALL ON FUNCTION orvane_share_set_seq(text, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_share_set_seq(text, bigint) TO orvane_app;
