-- Sign-ups of addresses no one proves, and spent or expired codes, were kept
-- for good. A code is now deleted once its life is over, and an account
-- never proven once its sign-up's code life is over with no code left: the
-- functions that issue codes delete them, a few at a time, through these.
CREATE INDEX IF NOT EXISTS auth_email_codes_expiry ON auth_email_codes (expires_at);
CREATE INDEX IF NOT EXISTS auth_users_unproven ON auth_users (created_at) WHERE confirmed_at IS NULL;
