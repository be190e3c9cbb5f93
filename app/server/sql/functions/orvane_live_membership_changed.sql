-- A membership that ends, or a stream that stops, tells the realtime sockets
-- of every server process at commit, so they close that stream's topic for
-- whoever is no longer a member.
CREATE OR REPLACE FUNCTION orvane_live_membership_changed() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  BEGIN
    PERFORM pg_notify('orvane_live', json_build_object('m', OLD.stream_id)::text);
    RETURN NULL;
  END
  $$;
