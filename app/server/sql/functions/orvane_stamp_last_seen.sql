-- When a computer was last seen is the server's to say: a computer whose clock
-- is off would show every other computer its own idea of the time. A row
-- written with a time gets the server's now instead; a computer written by
-- another (with none) stays unseen.
CREATE OR REPLACE FUNCTION orvane_stamp_last_seen() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  BEGIN
    IF NEW.last_seen IS NOT NULL
       AND (TG_OP = 'INSERT' OR NEW.last_seen IS DISTINCT FROM OLD.last_seen) THEN
      NEW.last_seen := now();
    END IF;
    RETURN NEW;
  END
  $$;
