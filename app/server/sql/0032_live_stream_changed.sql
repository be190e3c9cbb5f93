-- A stream's roster or keys that change, or a member who joins, tell the
-- sockets on its topic, in every server process, that there is something to
-- read. Identical notices of one transaction are folded into one by
-- PostgreSQL, so a batch of keys makes a single broadcast. New operations are
-- announced by the computer that pushed them, whose own socket is then left
-- out; a notice from here reaches every socket, the writer's too, which is
-- why it is kept to these rare changes.
CREATE FUNCTION orvane_live_stream_changed() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  DECLARE
    topic text := 'orvane-stream:' || NEW.stream_id;
  BEGIN
    PERFORM pg_notify('orvane_live', json_build_object(
      't', topic, 'o', '',
      'f', json_build_object('topic', 'realtime:' || topic, 'event', 'broadcast',
                             'payload', json_build_object('type', 'broadcast', 'event', 'changed',
                                                          'payload', json_build_object()),
                             'ref', NULL)::text)::text);
    RETURN NULL;
  END
  $$;
CREATE TRIGGER live_roster_changed AFTER INSERT OR UPDATE ON orvane_rosters
  FOR EACH ROW EXECUTE FUNCTION orvane_live_stream_changed();
CREATE TRIGGER live_keys_changed AFTER INSERT OR UPDATE ON orvane_share_keys
  FOR EACH ROW EXECUTE FUNCTION orvane_live_stream_changed();
-- A new member is news for the owner, who seals them the key; a removal or
-- a role change reaches the others as the roster and keys that follow.
CREATE TRIGGER live_member_joined AFTER INSERT ON orvane_stream_members
  FOR EACH ROW EXECUTE FUNCTION orvane_live_stream_changed();
