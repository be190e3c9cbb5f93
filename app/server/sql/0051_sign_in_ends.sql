-- A removed computer may be a lost one: from its removal on, its whole
-- sign-in ends. Every request opens one scope (the user and the sign-in it
-- came from) and the scope is checked once, before anything else runs, so no
-- table, function or route depends on a policy of its own to refuse it.

-- A server migrated while the removed-computer file still had an earlier text
-- holds another trigger in place of free_rejoining_session and lacks some of
-- its policies: it is brought to that file's text as released.
DROP TRIGGER IF EXISTS end_removed_sessions ON orvane_sync_devices;
CREATE OR REPLACE FUNCTION orvane_free_rejoining_session() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    DELETE FROM orvane_device_sessions
    WHERE user_id = NEW.user_id AND device_id = NEW.device_id AND family = orvane_session();
    RETURN NEW;
  END
  $$;
DROP TRIGGER IF EXISTS free_rejoining_session ON orvane_sync_devices;
CREATE TRIGGER free_rejoining_session AFTER UPDATE OF revoked_at ON orvane_sync_devices
  FOR EACH ROW WHEN (OLD.revoked_at IS NULL AND NEW.revoked_at IS NOT NULL)
  EXECUTE FUNCTION orvane_free_rejoining_session();
DO $$
DECLARE
  t text;
  p text;
BEGIN
  FOR t, p IN VALUES ('orvane_sync_devices', 'update'), ('orvane_sync_devices', 'delete'),
                     ('orvane_sync_account', 'insert'), ('orvane_sync_account', 'update'),
                     ('orvane_sync_account', 'delete'), ('orvane_link_requests', 'update'),
                     ('orvane_link_requests', 'delete') LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_policies WHERE tablename = t AND policyname = 'not_removed_' || p) THEN
      EXECUTE format('CREATE POLICY %I ON %I AS RESTRICTIVE FOR %s %s ((SELECT orvane_session_not_removed()))',
                     'not_removed_' || p, t, upper(p), CASE WHEN p = 'insert' THEN 'WITH CHECK' ELSE 'USING' END);
    END IF;
  END LOOP;
END
$$;

-- Removing a computer ends every sign-in that named it as itself. The
-- computer that removes its own old row while rejoining is not the one
-- removed (its binding was freed just before), so its sign-in goes on.
CREATE OR REPLACE FUNCTION orvane_end_removed_sessions() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_family uuid;
  BEGIN
    FOR v_family IN
      SELECT s.family FROM orvane_device_sessions s
      WHERE s.user_id = NEW.user_id AND s.device_id = NEW.device_id AND s.family IS DISTINCT FROM orvane_session()
    LOOP
      UPDATE auth_refresh_tokens SET revoked = true
      WHERE user_id = NEW.user_id AND family = v_family AND NOT revoked;
      -- Its realtime sockets close their topics at once, in every server process.
      PERFORM pg_notify('orvane_live', json_build_object('s', v_family)::text);
    END LOOP;
    RETURN NEW;
  END
  $$;

-- Named to fire after free_rejoining_session, which frees a rejoining binding.
CREATE TRIGGER zz_end_removed_sessions AFTER UPDATE OF revoked_at ON orvane_sync_devices
  FOR EACH ROW WHEN (OLD.revoked_at IS NULL AND NEW.revoked_at IS NOT NULL)
  EXECUTE FUNCTION orvane_end_removed_sessions();

-- Computers removed before this file: their sign-ins end now.
UPDATE auth_refresh_tokens t SET revoked = true
FROM orvane_device_sessions s
JOIN orvane_sync_devices d ON d.user_id = s.user_id AND d.device_id = s.device_id
WHERE d.revoked_at IS NOT NULL AND t.user_id = s.user_id AND t.family = s.family AND NOT t.revoked;

-- The check every request's scope runs. Anonymous requests pass: the row
-- policies decide for them. A user's request needs its sign-in: not one of
-- a removed computer (told as such, so an honest program learns it), and
-- still live (not signed out, not ended by a replayed refresh token).
CREATE OR REPLACE FUNCTION orvane_scope_check() RETURNS boolean
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    IF orvane_uid() IS NULL THEN
      RETURN true;
    END IF;
    PERFORM orvane_session_not_removed();
    IF orvane_session() IS NULL OR NOT EXISTS (
        SELECT 1 FROM auth_refresh_tokens
        WHERE family = orvane_session() AND user_id = orvane_uid() AND NOT revoked) THEN
      RAISE EXCEPTION 'this sign-in has ended; sign in again' USING ERRCODE = '28000';
    END IF;
    RETURN true;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_scope_check() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_scope_check() TO orvane_app;

-- A renewal answers when the sign-in was proven (its first token), so the
-- renewed access token carries the same proof time and never a newer one.
-- A removed computer's token renews nothing and is told why (`removed`), so
-- its program shows the removal, not a sign-out, however often it asks.
-- The two-argument form is no longer called.
DROP FUNCTION auth_rotate(bytea, bytea);
DROP FUNCTION auth_rotate(bytea, bytea, bytea);

CREATE FUNCTION auth_rotate(p_old bytea, p_new bytea, p_retry bytea,
                            OUT user_id uuid, OUT family uuid, OUT proved_at bigint, OUT removed boolean)
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    row auth_refresh_tokens%ROWTYPE;
    lost bigint;
  BEGIN
    removed := false;
    SELECT * INTO row FROM auth_refresh_tokens WHERE token_hash = p_old FOR UPDATE;
    IF NOT FOUND THEN
      RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM orvane_device_sessions s
               JOIN orvane_sync_devices d ON d.user_id = s.user_id AND d.device_id = s.device_id
               WHERE s.user_id = row.user_id AND s.family = row.family AND d.revoked_at IS NOT NULL) THEN
      removed := true;
      RETURN;
    END IF;
    IF row.used AND NOT row.revoked AND p_retry IS NOT NULL AND row.retry_hash = p_retry THEN
      UPDATE auth_refresh_tokens SET revoked = true
      WHERE parent = row.id AND NOT used AND NOT revoked
      RETURNING id INTO lost;
      IF lost IS NULL THEN
        UPDATE auth_refresh_tokens SET revoked = true WHERE auth_refresh_tokens.family = row.family;
        RETURN;
      END IF;
    ELSIF row.used OR row.revoked THEN
      UPDATE auth_refresh_tokens SET revoked = true WHERE auth_refresh_tokens.family = row.family;
      RETURN;
    ELSE
      UPDATE auth_refresh_tokens SET used = true, retry_hash = p_retry WHERE id = row.id;
    END IF;
    INSERT INTO auth_refresh_tokens (user_id, family, token_hash, parent)
    VALUES (row.user_id, row.family, p_new, row.id);
    user_id := row.user_id;
    family := row.family;
    SELECT floor(extract(epoch FROM min(t.created_at)))::bigint INTO proved_at
    FROM auth_refresh_tokens t WHERE t.family = row.family;
  END
  $$;
REVOKE ALL ON FUNCTION auth_rotate(bytea, bytea, bytea) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_rotate(bytea, bytea, bytea) TO orvane_app;

-- Wrong guesses at a sign-in, by address and way of proof, over a sliding
-- window: mailed codes and passwords each have a budget a day, so guessing
-- one never locks the owner out of the other. Kept by the address given,
-- registered or not, so a refusal tells nothing of who has an account.
CREATE TABLE auth_guess_misses (
  id     bigserial PRIMARY KEY,
  email  text NOT NULL,
  method text NOT NULL CHECK (method IN ('code', 'password')),
  at     timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX auth_guess_misses_key ON auth_guess_misses (email, method, at);
CREATE INDEX auth_guess_misses_at ON auth_guess_misses (at);
ALTER TABLE auth_guess_misses ENABLE ROW LEVEL SECURITY;

-- Takes one guess of the budget before the guess is checked, so guesses sent
-- at once cannot all pass the count. NULL when the budget is spent; else the
-- guess's id, which `auth_guess_made` gives back when the guess was right.
CREATE FUNCTION auth_guess_take(p_email text, p_method text, p_limit integer, p_window_seconds integer)
  RETURNS bigint
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_id bigint;
  BEGIN
    PERFORM pg_advisory_xact_lock(hashtext('auth-guess ' || p_method || ' ' || p_email));
    DELETE FROM auth_guess_misses WHERE at < now() - make_interval(secs => p_window_seconds);
    IF (SELECT count(*) FROM auth_guess_misses
        WHERE email = p_email AND method = p_method) >= p_limit THEN
      RETURN NULL;
    END IF;
    INSERT INTO auth_guess_misses (email, method) VALUES (p_email, p_method) RETURNING id INTO v_id;
    RETURN v_id;
  END
  $$;

CREATE FUNCTION auth_guess_made(p_id bigint) RETURNS void
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ DELETE FROM auth_guess_misses WHERE id = p_id $$;

-- A mailed code checked within the address's budget: the user it names, or
-- NULL with `locked` telling a spent budget from a wrong or unknown code.
-- A wrong guess also counts against the live code, as before.
CREATE OR REPLACE FUNCTION auth_code_check(p_email text, p_kind text, p_hash bytea, p_max_misses integer,
                                p_limit integer, p_window_seconds integer, OUT user_id uuid, OUT locked boolean)
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_guess bigint;
  BEGIN
    v_guess := auth_guess_take(p_email, 'code', p_limit, p_window_seconds);
    locked := v_guess IS NULL;
    IF locked THEN
      RETURN;
    END IF;
    user_id := auth_code_verify(p_email, p_kind, p_hash, p_max_misses);
    IF user_id IS NOT NULL THEN
      PERFORM auth_guess_made(v_guess);
    END IF;
  END
  $$;

REVOKE ALL ON FUNCTION auth_guess_take(text, text, integer, integer), auth_guess_made(bigint),
  auth_code_check(text, text, bytea, integer, integer, integer), auth_code_verify(text, text, bytea, integer)
  FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_guess_take(text, text, integer, integer), auth_guess_made(bigint),
  auth_code_check(text, text, bytea, integer, integer, integer) TO orvane_app;
