-- An account holds at most 100 document acceptances, far past the product's
-- own documents and versions.
CREATE OR REPLACE FUNCTION orvane_documents_cap() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_user uuid;
  BEGIN
    FOR v_user IN SELECT DISTINCT user_id FROM added ORDER BY user_id LOOP
      PERFORM pg_advisory_xact_lock(hashtextextended('orvane_documents:' || v_user::text, 0));
      IF (SELECT count(*) FROM orvane_document_acceptance d WHERE d.user_id = v_user) > 100 THEN
        RAISE EXCEPTION 'an account accepts at most 100 documents' USING ERRCODE = '23514';
      END IF;
    END LOOP;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_documents_cap() FROM PUBLIC;
