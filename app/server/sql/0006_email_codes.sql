-- An address is proven by a code mailed to it. Accounts made before codes
-- existed count as proven.
ALTER TABLE auth_users ADD COLUMN confirmed_at timestamptz DEFAULT now();
ALTER TABLE auth_users ALTER COLUMN confirmed_at DROP DEFAULT;

-- Codes are kept only as keyed digests. One live code per user and kind: a
-- new one replaces the last. A code is used once, expires, and is dropped
-- after a few wrong guesses.
CREATE TABLE auth_email_codes (
  id         bigserial PRIMARY KEY,
  user_id    uuid NOT NULL REFERENCES auth_users(id) ON DELETE CASCADE,
  kind       text NOT NULL CHECK (kind IN ('signup', 'recovery', 'email')),
  code_hash  bytea NOT NULL,
  expires_at timestamptz NOT NULL,
  used       boolean NOT NULL DEFAULT false,
  misses     integer NOT NULL DEFAULT 0,
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX auth_email_codes_user ON auth_email_codes (user_id, kind);
ALTER TABLE auth_email_codes ENABLE ROW LEVEL SECURITY;

-- 'new' for a fresh account, 'unconfirmed' for an address that signed up but
-- never proved itself (its password stays), NULL for a proven account.
CREATE FUNCTION auth_signup_pending(p_email text, p_hash text, p_meta jsonb, OUT user_id uuid, OUT state text)
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    INSERT INTO auth_users (email, password_hash, user_metadata, confirmed_at)
    VALUES (p_email, p_hash, coalesce(p_meta, '{}'::jsonb), NULL)
    ON CONFLICT (email) DO NOTHING
    RETURNING id INTO user_id;
    IF user_id IS NOT NULL THEN
      state := 'new';
      RETURN;
    END IF;
    SELECT id INTO user_id FROM auth_users WHERE email = p_email AND confirmed_at IS NULL;
    state := CASE WHEN user_id IS NULL THEN NULL ELSE 'unconfirmed' END;
  END
  $$;

-- Stores a code for the address when the kind applies to it: a sign-up code
-- only while unproven. False when nothing was stored (no such account).
CREATE FUNCTION auth_code_issue(p_email text, p_kind text, p_hash bytea, p_seconds integer) RETURNS boolean
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_user uuid;
  BEGIN
    SELECT id INTO v_user FROM auth_users
    WHERE email = p_email AND (p_kind <> 'signup' OR confirmed_at IS NULL);
    IF v_user IS NULL THEN
      RETURN false;
    END IF;
    UPDATE auth_email_codes SET used = true WHERE user_id = v_user AND kind = p_kind AND NOT used;
    INSERT INTO auth_email_codes (user_id, kind, code_hash, expires_at)
    VALUES (v_user, p_kind, p_hash, now() + make_interval(secs => p_seconds));
    RETURN true;
  END
  $$;

-- The user a live code of this kind names, which it uses up; any code proves
-- the address. A wrong guess counts against the live code.
CREATE FUNCTION auth_code_verify(p_email text, p_kind text, p_hash bytea, p_max_misses integer) RETURNS uuid
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_user uuid;
    v_code auth_email_codes%ROWTYPE;
  BEGIN
    SELECT id INTO v_user FROM auth_users WHERE email = p_email;
    IF v_user IS NULL THEN
      RETURN NULL;
    END IF;
    SELECT * INTO v_code FROM auth_email_codes
    WHERE user_id = v_user AND kind = p_kind AND NOT used AND expires_at > now()
    ORDER BY id DESC LIMIT 1 FOR UPDATE;
    IF NOT FOUND THEN
      RETURN NULL;
    END IF;
    IF v_code.code_hash <> p_hash THEN
      UPDATE auth_email_codes SET misses = misses + 1, used = (misses + 1 >= p_max_misses) WHERE id = v_code.id;
      RETURN NULL;
    END IF;
    UPDATE auth_email_codes SET used = true WHERE id = v_code.id;
    UPDATE auth_users SET confirmed_at = coalesce(confirmed_at, now()) WHERE id = v_user;
    RETURN v_user;
  END
  $$;

-- The password check also tells whether the address was proven.
CREATE FUNCTION auth_login_of(p_email text, OUT user_id uuid, OUT password_hash text, OUT confirmed boolean)
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT id, password_hash, confirmed_at IS NOT NULL FROM auth_users WHERE email = p_email $$;

REVOKE ALL ON FUNCTION auth_signup_pending(text, text, jsonb), auth_code_issue(text, text, bytea, integer),
  auth_code_verify(text, text, bytea, integer), auth_login_of(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_signup_pending(text, text, jsonb), auth_code_issue(text, text, bytea, integer),
  auth_code_verify(text, text, bytea, integer), auth_login_of(text) TO orvane_app;
