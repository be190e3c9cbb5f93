-- How long a link request lives is the server's to say: a computer whose
-- clock runs ahead would end its own request early, or never hear another's.
-- Past its expiry an unfinished request is no longer read by anyone; opening
-- the account's next request marks it "expired", and after a day it is gone.
CREATE POLICY live_reads ON orvane_link_requests AS RESTRICTIVE FOR SELECT
  USING (status NOT IN ('pending', 'confirming', 'confirmed') OR expires_at > now());
