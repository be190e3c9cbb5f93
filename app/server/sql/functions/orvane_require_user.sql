CREATE OR REPLACE FUNCTION orvane_require_user() RETURNS uuid
  LANGUAGE plpgsql STABLE
  AS $$
  DECLARE
    uid uuid := orvane_uid();
  BEGIN
    IF uid IS NULL THEN
      RAISE EXCEPTION 'sign in first' USING ERRCODE = '42501';
    END IF;
    RETURN uid;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_require_user() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_require_user() TO orvane_app;
