-- A sign-in is one row that carries whether it ended, the password count it
-- lives under and its one live refresh token (with the one before it, whose
-- answer may have been lost). Before this file each renewal added a token
-- row that was never deleted, and ending a sign-in, renewing or checking it
-- read or wrote every row it ever had. A refresh token now names its sign-in
-- ("<sign-in>.<secret>"), so a token the sign-in no longer holds is known as
-- its own without a row kept for it: ending the sign-in is one write, and
-- what a renewal costs does not grow with the sign-in's age.
CREATE TABLE IF NOT EXISTS auth_sign_ins (
  family              uuid PRIMARY KEY,
  user_id             uuid NOT NULL REFERENCES auth_users(id) ON DELETE CASCADE,
  revoked             boolean NOT NULL DEFAULT false,
  password_generation bigint NOT NULL DEFAULT 0,
  renewals            bigint NOT NULL DEFAULT 0,
  token_hash          bytea,
  parent_hash         bytea,
  retry_hash          bytea,
  network             text NOT NULL DEFAULT '',
  started_at          timestamptz NOT NULL DEFAULT now(),
  renewed_at          timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS auth_sign_ins_user ON auth_sign_ins (user_id, renewed_at);
-- Only the sign-in functions, which run as their owner, touch it.
ALTER TABLE auth_sign_ins ENABLE ROW LEVEL SECURITY;

-- Every sign-in as its rows left it: live while one token of it was, under
-- the password count of its tokens, its last token the newest not used.
INSERT INTO auth_sign_ins (family, user_id, revoked, password_generation, renewals, token_hash, parent_hash,
                           retry_hash, started_at, renewed_at)
SELECT f.family, f.user_id, f.revoked, f.password_generation, f.renewals, live.token_hash, parent.token_hash,
       parent.retry_hash, f.started_at, f.renewed_at
FROM (SELECT family, min(user_id::text)::uuid AS user_id, bool_and(revoked) AS revoked,
             max(password_generation) AS password_generation, count(*) - 1 AS renewals,
             min(created_at) AS started_at, max(created_at) AS renewed_at
      FROM auth_refresh_tokens GROUP BY family) f
LEFT JOIN LATERAL (SELECT t.id, t.token_hash, t.parent FROM auth_refresh_tokens t
                   WHERE t.family = f.family AND NOT t.used
                   ORDER BY t.id DESC LIMIT 1) live ON true
LEFT JOIN auth_refresh_tokens parent ON parent.id = live.parent
ON CONFLICT (family) DO NOTHING;

-- Of the token rows only a sign-in's last stays, to tell its sign-in; none is
-- added. A used one shown again from now on is answered as unknown; the
-- tokens made from now on name their sign-in, so reuse is told without rows.
DELETE FROM auth_refresh_tokens WHERE used;
ALTER TABLE auth_refresh_tokens
  ADD CONSTRAINT auth_refresh_tokens_sign_in FOREIGN KEY (family) REFERENCES auth_sign_ins (family) ON DELETE CASCADE;

-- A sign-in ending closes its realtime topics; the trigger moves to the row
-- that now ends it, and fires once for each sign-in that ends.
DROP TRIGGER end_ended_sessions ON auth_refresh_tokens;
DROP TRIGGER end_deleted_sessions ON auth_refresh_tokens;
DROP FUNCTION orvane_end_ended_sessions();

CREATE FUNCTION orvane_end_ended_sign_in() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    -- A removed computer's sign-in is told as a removal, by the removal itself.
    IF NOT EXISTS (SELECT 1 FROM orvane_device_sessions s
                   JOIN orvane_sync_devices d ON d.user_id = s.user_id AND d.device_id = s.device_id
                   WHERE s.user_id = OLD.user_id AND s.family = OLD.family AND d.revoked_at IS NOT NULL) THEN
      PERFORM pg_notify('orvane_live', json_build_object('s', OLD.family, 'r', 'this sign-in has ended; sign in again')::text);
    END IF;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_end_ended_sign_in() FROM PUBLIC;

CREATE TRIGGER end_ended_sign_in AFTER UPDATE OF revoked ON auth_sign_ins
  FOR EACH ROW WHEN (NOT OLD.revoked AND NEW.revoked) EXECUTE FUNCTION orvane_end_ended_sign_in();
CREATE TRIGGER end_deleted_sign_in AFTER DELETE ON auth_sign_ins
  FOR EACH ROW WHEN (NOT OLD.revoked) EXECUTE FUNCTION orvane_end_ended_sign_in();

-- Their files make the forms that take the sign-in a token names.
DROP FUNCTION IF EXISTS auth_rotate(bytea, bytea, bytea, bigint);
DROP FUNCTION IF EXISTS auth_known_here(text, text, bytea, bigint);
DROP FUNCTION IF EXISTS auth_start_family(uuid, bytea, text, text);
