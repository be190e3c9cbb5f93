-- A new password for the signed-in user. It also ends every other sign-in of
-- the account: a new password is the answer to a leak, and a sign-in made
-- with the leaked password may have named a copy of the owner's own computer
-- row. The owner's other computers sign in again; their realtime topics close
-- as ended sign-ins (orvane_end_ended_sessions). The account's password count
-- moves on, so a sign-in or renewal racing the change, which waits for the
-- account's row, starts nothing under the old password; the sign-in making
-- the change lives on under the new one.
CREATE OR REPLACE FUNCTION auth_set_password(p_hash text) RETURNS boolean
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_generation bigint;
  BEGIN
    UPDATE auth_users SET password_hash = p_hash, password_generation = password_generation + 1, updated_at = now()
    WHERE id = orvane_uid()
    RETURNING password_generation INTO v_generation;
    IF NOT FOUND THEN
      RETURN false;
    END IF;
    UPDATE auth_sign_ins SET password_generation = v_generation
    WHERE user_id = orvane_uid() AND family = orvane_session();
    UPDATE auth_sign_ins SET revoked = true
    WHERE user_id = orvane_uid() AND NOT revoked AND family IS DISTINCT FROM orvane_session();
    -- Nor do the networks those sign-ins came from keep a way in past the bounds.
    DELETE FROM auth_sign_in_networks
    WHERE user_id = orvane_uid()
      AND network IS DISTINCT FROM (SELECT s.network FROM auth_sign_ins s
                                    WHERE s.user_id = orvane_uid() AND s.family = orvane_session());
    -- Computers made up beside the one a sign-in is bound to (a thief's many, with their
    -- certificates) go; one a sign-in is bound to stays, so a computer opened with the Recovery
    -- Kit signs in again as itself, and one that wrote an operation stays for good: every other
    -- computer needs its keys to read what it wrote.
    PERFORM orvane_drop_computers(orvane_uid(), ARRAY(
      SELECT r.device_id FROM orvane_sync_devices r
      WHERE r.user_id = orvane_uid() AND r.made_up AND NOT r.wrote
        AND NOT EXISTS (SELECT 1 FROM orvane_device_sessions d
                        WHERE d.user_id = r.user_id AND d.device_id = r.device_id)));
    -- Streams made by sign-ins that proved no computer go with what they hold.
    PERFORM orvane_drop_made_up_streams(orvane_uid());
    RETURN true;
  END
  $$;
REVOKE ALL ON FUNCTION auth_set_password(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_set_password(text) TO orvane_app;
