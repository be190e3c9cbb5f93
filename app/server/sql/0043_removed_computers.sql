-- A computer removed from the account may be a lost one, and its program
-- cannot be trusted to stop itself: from the removal on, the sign-in it holds
-- (renewed or not) takes nothing more of the account's stream and changes
-- nothing of the account; only a new sign-in, with the password, brings it
-- back. It can still read the account and device rows, so an honest program
-- learns that it was removed.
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

-- A computer that rejoins under a new id removes its own old row: it is not
-- the one being removed, so its sign-in goes free of that row.
CREATE FUNCTION orvane_free_rejoining_session() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    DELETE FROM orvane_device_sessions
    WHERE user_id = NEW.user_id AND device_id = NEW.device_id AND family = orvane_session();
    RETURN NEW;
  END
  $$;

CREATE TRIGGER free_rejoining_session AFTER UPDATE OF revoked_at ON orvane_sync_devices
  FOR EACH ROW WHEN (OLD.revoked_at IS NULL AND NEW.revoked_at IS NOT NULL)
  EXECUTE FUNCTION orvane_free_rejoining_session();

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
-- Nor does it change the account's rows: no new device row (a rejoin needs a
-- new sign-in), no other computer removed, no link approved.
CREATE POLICY not_removed_insert ON orvane_sync_devices AS RESTRICTIVE FOR INSERT
  WITH CHECK ((SELECT orvane_session_not_removed()));
CREATE POLICY not_removed_update ON orvane_sync_devices AS RESTRICTIVE FOR UPDATE
  USING ((SELECT orvane_session_not_removed()));
CREATE POLICY not_removed_delete ON orvane_sync_devices AS RESTRICTIVE FOR DELETE
  USING ((SELECT orvane_session_not_removed()));
CREATE POLICY not_removed_insert ON orvane_sync_account AS RESTRICTIVE FOR INSERT
  WITH CHECK ((SELECT orvane_session_not_removed()));
CREATE POLICY not_removed_update ON orvane_sync_account AS RESTRICTIVE FOR UPDATE
  USING ((SELECT orvane_session_not_removed()));
CREATE POLICY not_removed_delete ON orvane_sync_account AS RESTRICTIVE FOR DELETE
  USING ((SELECT orvane_session_not_removed()));
CREATE POLICY not_removed_update ON orvane_link_requests AS RESTRICTIVE FOR UPDATE
  USING ((SELECT orvane_session_not_removed()));
CREATE POLICY not_removed_delete ON orvane_link_requests AS RESTRICTIVE FOR DELETE
  USING ((SELECT orvane_session_not_removed()));
CREATE POLICY not_removed ON orvane_share_ops AS RESTRICTIVE
  USING ((SELECT orvane_session_not_removed())) WITH CHECK ((SELECT orvane_session_not_removed()));
