-- The owner withdraws an invite or seals its link again; the address a mail
-- invite went to withdraws it too, which declines it.
CREATE OR REPLACE FUNCTION orvane_invite_update(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    v_invite text := orvane_arg_text(args, 'p_invite', 64);
    v_sealed text := orvane_optional_text(args, 'p_link_sealed', 65536);
  BEGIN
    PERFORM orvane_require_user();
    IF jsonb_typeof(args -> 'p_withdraw') IS DISTINCT FROM 'boolean' THEN
      RAISE EXCEPTION 'p_withdraw must be true or false' USING ERRCODE = '22023';
    END IF;
    IF (args ->> 'p_withdraw')::boolean THEN
      UPDATE orvane_invites SET status = 'withdrawn' WHERE invite_id = v_invite AND status = 'open';
      -- Not the owner's: the person it was mailed to declines it.
      IF NOT FOUND THEN
        RETURN jsonb_build_object('ok', orvane_invite_decline(v_invite));
      END IF;
    ELSE
      UPDATE orvane_invites SET link_sealed = v_sealed WHERE invite_id = v_invite AND kind = 'link';
    END IF;
    RETURN jsonb_build_object('ok', FOUND);
  END
  $$;
GRANT EXECUTE ON FUNCTION orvane_invite_update(jsonb) TO orvane_app;
