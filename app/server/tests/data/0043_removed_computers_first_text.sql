-- A computer removed from the account may be a lost one, and its program
-- cannot be trusted to stop itself: from the removal on, the sign-in it holds
-- takes nothing more of the account's stream and adds nothing to it, and its
-- refresh tokens end, so only the password brings it back.
--
-- A sign-in (a refresh-token family) belongs to the first computer it names
-- as itself: the device row it registers, or the device of the link request
-- it opens. A computer names itself before it can approve another one, so
-- the row it writes for a computer it links is not taken for its own.

CREATE FUNCTION orvane_session() RETURNS uuid
  LANGUAGE sql STABLE
  AS $$ SELECT nullif(current_setting('orvane.session', true), '')::uuid $$;

CREATE TABLE orvane_device_sessions (
  user_id   uuid NOT NULL REFERENCES auth_users(id) ON DELETE CASCADE,
  family    uuid NOT NULL,
  device_id text NOT NULL,
  PRIMARY KEY (user_id, family)
);
ALTER TABLE orvane_device_sessions ENABLE ROW LEVEL SECURITY;
-- Only the functions below, which run as their owner, touch it.

CREATE FUNCTION orvane_bind_session(p_user uuid, p_device text) RETURNS void
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    INSERT INTO orvane_device_sessions (user_id, family, device_id)
    SELECT p_user, orvane_session(), p_device
    WHERE orvane_session() IS NOT NULL AND p_user = orvane_uid()
    ON CONFLICT DO NOTHING
  $$;
REVOKE ALL ON FUNCTION orvane_bind_session(uuid, text) FROM PUBLIC;

CREATE FUNCTION orvane_bind_device_row() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    PERFORM orvane_bind_session(NEW.user_id, NEW.device_id);
    RETURN NEW;
  END
  $$;

CREATE FUNCTION orvane_bind_link_request() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    PERFORM orvane_bind_session(NEW.user_id, NEW.new_device_id);
    RETURN NEW;
  END
  $$;

-- Before the insert, so a row registered again (and then passed over as a
-- duplicate) still tells whose sign-in it is.
CREATE TRIGGER bind_device_session BEFORE INSERT ON orvane_sync_devices
  FOR EACH ROW EXECUTE FUNCTION orvane_bind_device_row();
CREATE TRIGGER bind_link_session BEFORE INSERT ON orvane_link_requests
  FOR EACH ROW EXECUTE FUNCTION orvane_bind_link_request();

CREATE FUNCTION orvane_end_removed_sessions() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    -- A computer that rejoins under a new id removes its own old row: it is
    -- not the one being removed, so its sign-in goes free of that row.
    DELETE FROM orvane_device_sessions
    WHERE user_id = NEW.user_id AND device_id = NEW.device_id AND family = orvane_session();
    UPDATE auth_refresh_tokens t SET revoked = true
    FROM orvane_device_sessions s
    WHERE s.user_id = NEW.user_id AND s.device_id = NEW.device_id
      AND t.user_id = s.user_id AND t.family = s.family;
    RETURN NEW;
  END
  $$;

CREATE TRIGGER end_removed_sessions AFTER UPDATE OF revoked_at ON orvane_sync_devices
  FOR EACH ROW WHEN (OLD.revoked_at IS NULL AND NEW.revoked_at IS NOT NULL)
  EXECUTE FUNCTION orvane_end_removed_sessions();

-- True, or the refusal when the running request's sign-in belongs to a
-- removed computer. Requests without a sign-in pass: the row policies decide.
CREATE FUNCTION orvane_session_not_removed() RETURNS boolean
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    IF EXISTS (SELECT 1 FROM orvane_device_sessions s
               JOIN orvane_sync_devices d ON d.user_id = s.user_id AND d.device_id = s.device_id
               WHERE s.user_id = orvane_uid() AND s.family = orvane_session() AND d.revoked_at IS NOT NULL) THEN
      RAISE EXCEPTION 'this computer was removed from the account' USING ERRCODE = '42501';
    END IF;
    RETURN true;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_session(), orvane_session_not_removed() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_session(), orvane_session_not_removed() TO orvane_app;

-- Checked once per statement (the sub-select), not once per row. The device
-- rows themselves stay readable, so a removed computer can learn that it was.
CREATE POLICY not_removed ON orvane_sync_ops AS RESTRICTIVE
  USING ((SELECT orvane_session_not_removed())) WITH CHECK ((SELECT orvane_session_not_removed()));
CREATE POLICY not_removed ON orvane_sync_list_keys AS RESTRICTIVE
  USING ((SELECT orvane_session_not_removed())) WITH CHECK ((SELECT orvane_session_not_removed()));
CREATE POLICY not_removed_insert ON orvane_sync_devices AS RESTRICTIVE FOR INSERT
  WITH CHECK ((SELECT orvane_session_not_removed()));
CREATE POLICY not_removed ON orvane_share_ops AS RESTRICTIVE
  USING ((SELECT orvane_session_not_removed())) WITH CHECK ((SELECT orvane_session_not_removed()));
