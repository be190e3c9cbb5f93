-- An address's open invites are read newest first, a page at a time.
CREATE INDEX IF NOT EXISTS orvane_invites_email_newest ON orvane_invites (email, created_at DESC, invite_id DESC);
