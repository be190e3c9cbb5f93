-- A renewal whose answer was lost on the way: the computer still holds the
-- spent token and asks again with the key it sent the first time. The key is
-- taken while the token the lost answer carried is still unused; that token
-- is then revoked and another one issued. A spent token shown without its
-- key, or after its successor came into use, still ends the whole family.
ALTER TABLE auth_refresh_tokens ADD COLUMN parent bigint;
ALTER TABLE auth_refresh_tokens ADD COLUMN retry_hash bytea;

CREATE FUNCTION auth_rotate(p_old bytea, p_new bytea, p_retry bytea, OUT user_id uuid, OUT family uuid)
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    row auth_refresh_tokens%ROWTYPE;
    lost bigint;
  BEGIN
    SELECT * INTO row FROM auth_refresh_tokens WHERE token_hash = p_old FOR UPDATE;
    IF NOT FOUND THEN
      RETURN;
    END IF;
    IF row.used AND NOT row.revoked AND p_retry IS NOT NULL AND row.retry_hash = p_retry THEN
      UPDATE auth_refresh_tokens SET revoked = true
      WHERE parent = row.id AND NOT used AND NOT revoked
      RETURNING id INTO lost;
      IF lost IS NOT NULL THEN
        INSERT INTO auth_refresh_tokens (user_id, family, token_hash, parent)
        VALUES (row.user_id, row.family, p_new, row.id);
        user_id := row.user_id;
        family := row.family;
        RETURN;
      END IF;
    END IF;
    IF row.used OR row.revoked THEN
      UPDATE auth_refresh_tokens SET revoked = true WHERE auth_refresh_tokens.family = row.family;
      RETURN;
    END IF;
    UPDATE auth_refresh_tokens SET used = true, retry_hash = p_retry WHERE id = row.id;
    INSERT INTO auth_refresh_tokens (user_id, family, token_hash, parent)
    VALUES (row.user_id, row.family, p_new, row.id);
    user_id := row.user_id;
    family := row.family;
  END
  $$;

REVOKE ALL ON FUNCTION auth_rotate(bytea, bytea, bytea) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_rotate(bytea, bytea, bytea) TO orvane_app;
