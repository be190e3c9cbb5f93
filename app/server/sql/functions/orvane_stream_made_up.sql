-- A stream is made up when the sign-in making it proved none of the account's
-- computers; nothing a caller writes sets or clears the mark.
CREATE OR REPLACE FUNCTION orvane_stream_made_up() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    IF TG_OP = 'INSERT' THEN
      NEW.made_up := orvane_made_up_here(NEW.owner_id);
    ELSE
      NEW.made_up := OLD.made_up;
    END IF;
    RETURN NEW;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_stream_made_up() FROM PUBLIC;
