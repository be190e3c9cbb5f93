-- The role the service logs in as: no superuser, no BYPASSRLS, owner of
-- nothing, so every row it touches passes the policies below.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'orvane_app') THEN
    CREATE ROLE orvane_app NOLOGIN NOBYPASSRLS;
  END IF;
END
$$;
ALTER ROLE orvane_app NOSUPERUSER NOBYPASSRLS NOCREATEDB NOCREATEROLE;

REVOKE CREATE ON SCHEMA public FROM PUBLIC;
GRANT USAGE ON SCHEMA public TO orvane_app;

-- The verified user of the running request, set local to its transaction by
-- the service after it checked the access token; NULL for anonymous calls.
CREATE FUNCTION orvane_uid() RETURNS uuid
  LANGUAGE sql STABLE
  AS $$ SELECT nullif(current_setting('orvane.user_id', true), '')::uuid $$;

CREATE TABLE auth_users (
  id            uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  email         text NOT NULL UNIQUE CHECK (email = lower(email) AND length(email) <= 254),
  password_hash text NOT NULL,
  user_metadata jsonb NOT NULL DEFAULT '{}'::jsonb,
  created_at    timestamptz NOT NULL DEFAULT now(),
  updated_at    timestamptz NOT NULL DEFAULT now()
);
ALTER TABLE auth_users ENABLE ROW LEVEL SECURITY;
CREATE POLICY own_user ON auth_users FOR SELECT USING (id = orvane_uid());
GRANT SELECT (id, email, user_metadata, created_at, updated_at) ON auth_users TO orvane_app;

-- Refresh tokens are kept only as SHA-256 digests. A family is one sign-in;
-- every rotation adds a row to it, and showing a used token again revokes it.
CREATE TABLE auth_refresh_tokens (
  id         bigserial PRIMARY KEY,
  user_id    uuid NOT NULL REFERENCES auth_users(id) ON DELETE CASCADE,
  family     uuid NOT NULL,
  token_hash bytea NOT NULL UNIQUE,
  used       boolean NOT NULL DEFAULT false,
  revoked    boolean NOT NULL DEFAULT false,
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX auth_refresh_tokens_family ON auth_refresh_tokens (family);
-- No policy: the service reaches this table only through the functions below.
ALTER TABLE auth_refresh_tokens ENABLE ROW LEVEL SECURITY;

CREATE FUNCTION auth_signup(p_email text, p_hash text, p_meta jsonb) RETURNS uuid
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    INSERT INTO auth_users (email, password_hash, user_metadata)
    VALUES (p_email, p_hash, coalesce(p_meta, '{}'::jsonb))
    ON CONFLICT (email) DO NOTHING
    RETURNING id
  $$;

CREATE FUNCTION auth_password_of(p_email text, OUT user_id uuid, OUT password_hash text)
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT id, password_hash FROM auth_users WHERE email = p_email $$;

CREATE FUNCTION auth_user_email(p_user uuid) RETURNS text
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT email FROM auth_users WHERE id = p_user $$;

CREATE FUNCTION auth_start_family(p_user uuid, p_hash bytea) RETURNS uuid
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    INSERT INTO auth_refresh_tokens (user_id, family, token_hash)
    VALUES (p_user, gen_random_uuid(), p_hash)
    RETURNING family
  $$;

-- Swaps a live refresh token for a new one in its family. A token that was
-- used or revoked already ends the whole family: someone replayed it.
CREATE FUNCTION auth_rotate(p_old bytea, p_new bytea, OUT user_id uuid, OUT family uuid)
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    row auth_refresh_tokens%ROWTYPE;
  BEGIN
    SELECT * INTO row FROM auth_refresh_tokens WHERE token_hash = p_old FOR UPDATE;
    IF NOT FOUND THEN
      RETURN;
    END IF;
    IF row.used OR row.revoked THEN
      UPDATE auth_refresh_tokens SET revoked = true WHERE auth_refresh_tokens.family = row.family;
      RETURN;
    END IF;
    UPDATE auth_refresh_tokens SET used = true WHERE id = row.id;
    INSERT INTO auth_refresh_tokens (user_id, family, token_hash) VALUES (row.user_id, row.family, p_new);
    user_id := row.user_id;
    family := row.family;
  END
  $$;

CREATE FUNCTION auth_family_live(p_family uuid) RETURNS boolean
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT EXISTS (SELECT 1 FROM auth_refresh_tokens
                   WHERE family = p_family AND user_id = orvane_uid() AND NOT revoked)
  $$;

-- Sign-out acts on the signed-in user's own sessions only.
CREATE FUNCTION auth_logout(p_family uuid, p_everywhere boolean) RETURNS void
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    UPDATE auth_refresh_tokens SET revoked = true
    WHERE user_id = orvane_uid() AND (p_everywhere OR family = p_family)
  $$;

CREATE FUNCTION auth_set_password(p_hash text) RETURNS boolean
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    WITH changed AS (
      UPDATE auth_users SET password_hash = p_hash, updated_at = now()
      WHERE id = orvane_uid() RETURNING id)
    SELECT EXISTS (SELECT 1 FROM changed)
  $$;

REVOKE ALL ON FUNCTION auth_signup(text, text, jsonb), auth_password_of(text), auth_user_email(uuid),
  auth_start_family(uuid, bytea), auth_rotate(bytea, bytea), auth_family_live(uuid),
  auth_logout(uuid, boolean), auth_set_password(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_signup(text, text, jsonb), auth_password_of(text), auth_user_email(uuid),
  auth_start_family(uuid, bytea), auth_rotate(bytea, bytea), auth_family_live(uuid),
  auth_logout(uuid, boolean), auth_set_password(text) TO orvane_app;
GRANT EXECUTE ON FUNCTION orvane_uid() TO orvane_app;
