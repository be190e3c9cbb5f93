-- The check every request's scope runs. Anonymous requests pass: the row
-- policies decide for them. A user's request needs its sign-in: not one of
-- a removed computer (told as such, so an honest program learns it), and
-- still live (not signed out, not ended by a replayed refresh token) and
-- started under the account's password as it is now.
CREATE OR REPLACE FUNCTION orvane_scope_check() RETURNS boolean
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    IF orvane_uid() IS NULL THEN
      RETURN true;
    END IF;
    PERFORM orvane_session_not_removed();
    IF orvane_session() IS NULL OR NOT EXISTS (
        SELECT 1 FROM auth_sign_ins
        WHERE family = orvane_session() AND user_id = orvane_uid() AND NOT revoked
          AND password_generation = (SELECT u.password_generation FROM auth_users u WHERE u.id = orvane_uid())) THEN
      RAISE EXCEPTION 'this sign-in has ended; sign in again' USING ERRCODE = '28000';
    END IF;
    RETURN true;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_scope_check() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_scope_check() TO orvane_app;
