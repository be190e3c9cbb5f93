-- A stream's roster or keys that change, or a member who joins, tell the
-- sockets on its topic, in every server process, that there is something to
-- read. Identical notices of one transaction are folded into one by
-- PostgreSQL, so a batch of keys makes a single broadcast. New operations are
-- announced by the computer that pushed them, whose own socket is then left
-- out; a notice from here reaches every socket, the writer's too, which is
-- why it is kept to these rare changes.
CREATE OR REPLACE FUNCTION orvane_live_stream_changed() RETURNS trigger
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
