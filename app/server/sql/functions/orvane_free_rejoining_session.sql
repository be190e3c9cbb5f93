-- A computer that rejoins under a new id removes its own old row: it is not
-- the one being removed, so its sign-in goes free of that row.
CREATE OR REPLACE FUNCTION orvane_free_rejoining_session() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    DELETE FROM orvane_device_sessions
    WHERE user_id = NEW.user_id AND device_id = NEW.device_id AND family = orvane_session();
    RETURN NEW;
  END
  $$;
