-- A stream is made up when the sign-in making it proved none of the account's
-- computers; nothing a caller writes sets or clears the mark. A stream stopped
-- or put in another group has moved.
CREATE OR REPLACE FUNCTION orvane_stream_made_up() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    IF TG_OP = 'INSERT' THEN
      NEW.made_up := orvane_made_up_here(NEW.owner_id);
      NEW.moved := nextval('orvane_stream_moves');
    ELSE
      NEW.made_up := OLD.made_up;
      IF NEW.stopped_at IS DISTINCT FROM OLD.stopped_at OR NEW.group_stream_id IS DISTINCT FROM OLD.group_stream_id THEN
        NEW.moved := nextval('orvane_stream_moves');
      END IF;
    END IF;
    RETURN NEW;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_stream_made_up() FROM PUBLIC;
