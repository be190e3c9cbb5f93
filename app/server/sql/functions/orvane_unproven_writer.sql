-- A certificate written by a sign-in with no proof of a computer
-- of the account (a thief's, with the password alone) is marked so, for the
-- new password to drop.
CREATE OR REPLACE FUNCTION orvane_unproven_writer() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    NEW.unproven := orvane_made_up_here(NEW.user_id);
    RETURN NEW;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_unproven_writer() FROM PUBLIC;
