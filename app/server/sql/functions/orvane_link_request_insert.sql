CREATE OR REPLACE FUNCTION orvane_link_request_insert() RETURNS trigger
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
