-- A link request moves only forward through its states, one compare-and-set
-- PATCH at a time, and dies at its expiry. The server fills the times and
-- the attempt count; the columns it was opened with never change.

-- Every request an account opens, kept an hour, so deleting a request does
-- not reset the count.
CREATE TABLE orvane_link_starts (
  id      bigserial PRIMARY KEY,
  user_id uuid NOT NULL REFERENCES auth_users(id) ON DELETE CASCADE,
  at      timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX orvane_link_starts_user ON orvane_link_starts (user_id, at);
ALTER TABLE orvane_link_starts ENABLE ROW LEVEL SECURITY;

-- Counts this start against the account and tidies its old requests: past
-- their expiry they read "expired", after a day they are gone.
CREATE FUNCTION orvane_link_start(p_user uuid) RETURNS bigint
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_recent bigint;
  BEGIN
    IF p_user IS DISTINCT FROM orvane_uid() THEN
      RAISE EXCEPTION 'a link request belongs to the signed-in account' USING ERRCODE = '42501';
    END IF;
    DELETE FROM orvane_link_starts WHERE user_id = p_user AND at < now() - interval '1 hour';
    SELECT count(*) INTO v_recent FROM orvane_link_starts WHERE user_id = p_user;
    IF v_recent >= 10 THEN
      RAISE EXCEPTION 'too many attempts: wait an hour before linking another computer' USING ERRCODE = '23514';
    END IF;
    INSERT INTO orvane_link_starts (user_id) VALUES (p_user);
    UPDATE orvane_link_requests SET status = 'expired'
    WHERE user_id = p_user AND status IN ('pending', 'confirming', 'confirmed') AND expires_at <= now();
    DELETE FROM orvane_link_requests WHERE user_id = p_user AND created_at < now() - interval '1 day';
    RETURN v_recent;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_link_start(uuid) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_link_start(uuid) TO orvane_app;

CREATE FUNCTION orvane_link_request_insert() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  BEGIN
    IF NEW.status <> 'pending' OR NEW.pake_msg_b IS NOT NULL OR NEW.kem_ct IS NOT NULL OR NEW.sealed_ark IS NOT NULL
       OR NEW.sealer_device_id IS NOT NULL OR NEW.sealer_sig IS NOT NULL OR NEW.confirm_new IS NOT NULL
       OR NEW.refusal IS NOT NULL THEN
      RAISE EXCEPTION 'a link request starts pending, with only the new computer''s columns' USING ERRCODE = '23514';
    END IF;
    NEW.attempts := orvane_link_start(NEW.user_id);
    NEW.created_at := now();
    NEW.expires_at := now() + interval '10 minutes';
    RETURN NEW;
  END
  $$;
CREATE TRIGGER link_request_insert BEFORE INSERT ON orvane_link_requests
  FOR EACH ROW EXECUTE FUNCTION orvane_link_request_insert();

CREATE FUNCTION orvane_link_request_update() RETURNS trigger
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
CREATE TRIGGER link_request_update BEFORE UPDATE ON orvane_link_requests
  FOR EACH ROW EXECUTE FUNCTION orvane_link_request_update();

-- A request past its expiry takes no more moves: a PATCH finds no row.
CREATE POLICY live_requests ON orvane_link_requests AS RESTRICTIVE FOR UPDATE
  USING (expires_at > now());
