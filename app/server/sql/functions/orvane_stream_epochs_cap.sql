-- A stream holds at most `epochs_per_stream` key epochs (its owner makes one
-- when a member leaves): every member reads a copy of each.
CREATE OR REPLACE FUNCTION orvane_stream_epochs_cap() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_most bigint := coalesce(nullif(current_setting('orvane.epochs_per_stream', true), '')::bigint, 1000);
  BEGIN
    -- Epochs run from 1 without a gap, so the newest one is their count.
    IF EXISTS (SELECT 1 FROM added WHERE epoch > v_most) THEN
      RAISE EXCEPTION 'a stream holds at most % key epochs', v_most USING ERRCODE = '23514';
    END IF;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_stream_epochs_cap() FROM PUBLIC;
