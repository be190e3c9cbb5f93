CREATE OR REPLACE FUNCTION orvane_bind_device_row() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    -- Told before the row binds its sign-in to itself.
    NEW.made_up := orvane_made_up_here(NEW.user_id);
    PERFORM orvane_bind_session(NEW.user_id, NEW.device_id);
    RETURN NEW;
  END
  $$;
