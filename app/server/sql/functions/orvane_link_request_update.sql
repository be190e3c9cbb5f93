CREATE OR REPLACE FUNCTION orvane_link_request_update() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  DECLARE
    v_move text := OLD.status || '>' || NEW.status;
  BEGIN
    IF (NEW.request_id, NEW.user_id, NEW.new_device_id, NEW.new_device_name, NEW.pake_msg_a, NEW.new_x25519_pub,
        NEW.new_ed25519_pub, NEW.new_mlkem_pub, NEW.attempts, NEW.created_at, NEW.expires_at)
       IS DISTINCT FROM
       (OLD.request_id, OLD.user_id, OLD.new_device_id, OLD.new_device_name, OLD.pake_msg_a, OLD.new_x25519_pub,
        OLD.new_ed25519_pub, OLD.new_mlkem_pub, OLD.attempts, OLD.created_at, OLD.expires_at) THEN
      RAISE EXCEPTION 'the columns a link request was opened with do not change' USING ERRCODE = '23514';
    END IF;
    IF NEW.status = 'expired' AND OLD.status IN ('pending', 'confirming', 'confirmed') AND OLD.expires_at <= now() THEN
      RETURN NEW;
    END IF;
    IF NOT (
         (v_move = 'pending>confirming' AND NEW.pake_msg_b IS NOT NULL AND NEW.sealer_device_id IS NOT NULL)
      OR (v_move = 'confirming>confirmed' AND NEW.confirm_new IS NOT NULL)
      OR (v_move = 'confirmed>approved' AND NEW.sealed_ark IS NOT NULL AND NEW.sealer_sig IS NOT NULL)
      OR (NEW.status = 'refused' AND OLD.status IN ('pending', 'confirming', 'confirmed') AND NEW.refusal IS NOT NULL))
    THEN
      RAISE EXCEPTION 'a link request cannot move from % to % with these columns', OLD.status, NEW.status
        USING ERRCODE = '23514';
    END IF;
    RETURN NEW;
  END
  $$;
