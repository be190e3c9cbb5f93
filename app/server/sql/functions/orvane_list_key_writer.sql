-- A list key keeps the sign-in that wrote it, and whether that sign-in's
-- computer was made up, so that what a thief wrote gives way at the bound.
CREATE OR REPLACE FUNCTION orvane_list_key_writer() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    NEW.written_in := orvane_session();
    NEW.made_up := orvane_made_up_here(NEW.user_id);
    -- And dropped at the new password.
    NEW.unproven := NEW.made_up;
    RETURN NEW;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_list_key_writer() FROM PUBLIC;
