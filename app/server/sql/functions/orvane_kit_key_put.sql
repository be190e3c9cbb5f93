-- Publishes the public half of the key the account's key derives for a
-- computer opened with the Recovery Kit to prove itself with. Only a sign-in
-- that proved itself a computer of the account publishes or changes it: a
-- thief's, with the password alone, would otherwise make his own computers
-- the account's.
CREATE OR REPLACE FUNCTION orvane_kit_key_put(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    uid uuid := orvane_require_user();
    v_key text := args ->> 'p_key';
  BEGIN
    IF jsonb_typeof(args -> 'p_key') IS DISTINCT FROM 'string' OR v_key !~ '^[A-Za-z0-9+/]{42}[AEIMQUYcgkosw048]=$' THEN
      RAISE EXCEPTION 'p_key must be a public key of 32 bytes in base64' USING ERRCODE = '22023';
    END IF;
    IF NOT orvane_proven_here(uid) THEN
      RAISE EXCEPTION 'only a computer of the account that proved itself publishes its Recovery Kit key'
        USING ERRCODE = '42501';
    END IF;
    UPDATE orvane_sync_account SET kit_key = v_key WHERE user_id = uid;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'the account has no sync row yet' USING ERRCODE = '23503';
    END IF;
    RETURN jsonb_build_object('published', true);
  END
  $$;
REVOKE ALL ON FUNCTION orvane_kit_key_put(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_kit_key_put(jsonb) TO orvane_app;
