-- A person who is now in a stream, its owner included, tells every computer
-- of theirs at once: a computer with no share yet otherwise asks the server
-- for new ones only now and then, and what it writes meanwhile never reaches
-- the others in the share.
CREATE FUNCTION orvane_live_share_began() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  DECLARE
    topic text := 'orvane-user:' || NEW.user_id;
  BEGIN
    PERFORM pg_notify('orvane_live', json_build_object(
      't', topic, 'o', '',
      'f', json_build_object('topic', 'realtime:' || topic, 'event', 'broadcast',
                             'payload', json_build_object('type', 'broadcast', 'event', 'shared',
                                                          'payload', json_build_object()),
                             'ref', NULL)::text)::text);
    RETURN NULL;
  END
  $$;
CREATE TRIGGER live_share_began AFTER INSERT ON orvane_stream_members
  FOR EACH ROW EXECUTE FUNCTION orvane_live_share_began();
-- A removed member taken in again is in a share anew.
CREATE TRIGGER live_share_began_again AFTER UPDATE OF removed_at ON orvane_stream_members
  FOR EACH ROW WHEN (OLD.removed_at IS NOT NULL AND NEW.removed_at IS NULL)
  EXECUTE FUNCTION orvane_live_share_began();
