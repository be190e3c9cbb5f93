-- Marks the computers `p_devices` of `p_user` as having written: from then on
-- their rows and certificates never give way at a bound. A computer's first
-- push writes the mark; later ones find it set and write nothing.
CREATE OR REPLACE FUNCTION orvane_mark_writers(p_user uuid, p_devices text[]) RETURNS void
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    UPDATE orvane_sync_devices SET wrote = true
    WHERE user_id = p_user AND p_user = orvane_uid() AND device_id = ANY (p_devices) AND NOT wrote;
  $$;
REVOKE ALL ON FUNCTION orvane_mark_writers(uuid, text[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_mark_writers(uuid, text[]) TO orvane_app;
