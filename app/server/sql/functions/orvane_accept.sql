CREATE OR REPLACE FUNCTION orvane_accept(uid uuid, product text, document text, version text, app_version text) RETURNS void
  LANGUAGE sql
  AS $$
    INSERT INTO orvane_document_acceptance (user_id, product, document, version, app_version)
    VALUES (uid, product, document, version, app_version)
    ON CONFLICT DO NOTHING
  $$;
REVOKE ALL ON FUNCTION orvane_accept(uuid, text, text, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_accept(uuid, text, text, text, text) TO orvane_app;
