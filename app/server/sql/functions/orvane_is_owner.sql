CREATE OR REPLACE FUNCTION orvane_is_owner(p_stream text) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT EXISTS (SELECT 1 FROM orvane_streams WHERE stream_id = p_stream AND owner_id = orvane_uid()
                       AND stopped_at IS NULL) $$;
GRANT EXECUTE ON FUNCTION orvane_is_owner(text) TO orvane_app;
