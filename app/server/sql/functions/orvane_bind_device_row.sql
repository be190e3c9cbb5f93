CREATE OR REPLACE FUNCTION orvane_bind_device_row() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    -- Told before the row binds its sign-in to itself.
    NEW.made_up := orvane_made_up_here(NEW.user_id);
    -- Unless the Recovery Kit's key vouches for it (the server checked the signature
    -- by the key the account published): a computer opened with the kit is the
    -- account's own, whoever else the account has.
    IF NEW.made_up AND orvane_session() IS NOT NULL AND NEW.user_id = orvane_uid()
       AND current_setting('orvane.kit_proof', true) =
           NEW.device_id || ' ' || coalesce((SELECT r.ed25519_pub FROM orvane_sync_devices r
                                             WHERE r.user_id = NEW.user_id AND r.device_id = NEW.device_id),
                                            NEW.ed25519_pub) THEN
      NEW.made_up := false;
    END IF;
    -- A new password drops a computer made up from now on, even one that wrote.
    NEW.unproven := NEW.made_up;
    PERFORM orvane_bind_session(NEW.user_id, NEW.device_id);
    -- A computer opened with the kit before the key was published proves its row
    -- when it signs in again.
    IF orvane_session() IS NOT NULL AND NEW.user_id = orvane_uid()
       AND current_setting('orvane.kit_proof', true) =
           NEW.device_id || ' ' || (SELECT r.ed25519_pub FROM orvane_sync_devices r
                                    WHERE r.user_id = NEW.user_id AND r.device_id = NEW.device_id) THEN
      UPDATE orvane_sync_devices SET made_up = false, unproven = false
      WHERE user_id = NEW.user_id AND device_id = NEW.device_id AND (made_up OR unproven);
    END IF;
    -- The server checked this sign-in's signature by the key named with the row; it
    -- proves the row only when that is the key the row holds (a copy of another
    -- computer's row carries its key, which the copier cannot sign with).
    IF orvane_session() IS NOT NULL AND NEW.user_id = orvane_uid()
       AND current_setting('orvane.computer_proof', true) =
           NEW.device_id || ' ' || coalesce((SELECT r.ed25519_pub FROM orvane_sync_devices r
                                             WHERE r.user_id = NEW.user_id AND r.device_id = NEW.device_id),
                                            NEW.ed25519_pub) THEN
      UPDATE orvane_session_devices SET signed = true
      WHERE user_id = NEW.user_id AND family = orvane_session() AND device_id = NEW.device_id AND NOT signed;
    END IF;
    RETURN NEW;
  END
  $$;
