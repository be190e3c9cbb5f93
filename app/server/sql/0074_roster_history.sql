-- A stream's rows are judged by the roster in force when the server stored
-- them, not by the newest: each roster version keeps the time the server
-- took it, and versions past the four newest are kept apart, for as long as
-- a stored row of their time remains. Versions taken before this keep no
-- time and go as before.
ALTER TABLE orvane_rosters ADD COLUMN IF NOT EXISTS taken_at timestamptz;
ALTER TABLE orvane_rosters ALTER COLUMN taken_at SET DEFAULT now();

CREATE TABLE orvane_roster_history (
  stream_id text NOT NULL REFERENCES orvane_streams(stream_id) ON DELETE CASCADE,
  version   bigint NOT NULL,
  roster    jsonb NOT NULL,
  sig       text NOT NULL,
  taken_at  timestamptz NOT NULL,
  PRIMARY KEY (stream_id, version)
);
ALTER TABLE orvane_roster_history ENABLE ROW LEVEL SECURITY;
CREATE POLICY read_member ON orvane_roster_history FOR SELECT USING (stream_id = ANY (orvane_readable_streams()));
GRANT SELECT ON orvane_roster_history TO orvane_app;

-- Counted against the owner's stored bytes, as the rosters are.
CREATE TRIGGER orvane_roster_history_bytes_added AFTER INSERT ON orvane_roster_history REFERENCING NEW TABLE AS added
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_count_row_bytes(
    '(SELECT s.owner_id FROM orvane_streams s WHERE s.stream_id = r.stream_id)',
    '64 + coalesce(octet_length(r.roster::text), 0) + coalesce(octet_length(r.sig::text), 0)');
CREATE TRIGGER orvane_roster_history_bytes_removed AFTER DELETE ON orvane_roster_history REFERENCING OLD TABLE AS removed
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_count_row_bytes(
    '(SELECT s.owner_id FROM orvane_streams s WHERE s.stream_id = r.stream_id)',
    '64 + coalesce(octet_length(r.roster::text), 0) + coalesce(octet_length(r.sig::text), 0)');
