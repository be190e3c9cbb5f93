CREATE OR REPLACE FUNCTION orvane_bind_link_request() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    PERFORM orvane_bind_session(NEW.user_id, NEW.new_device_id);
    RETURN NEW;
  END
  $$;
