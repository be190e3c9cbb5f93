CREATE OR REPLACE FUNCTION accept_document(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    uid uuid := orvane_require_user();
  BEGIN
    PERFORM orvane_accept(uid, orvane_text_arg(args, 'p_product', NULL), orvane_text_arg(args, 'p_document', NULL),
                          orvane_text_arg(args, 'p_version', NULL), orvane_text_arg(args, 'p_app_version', NULL));
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION accept_document(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION accept_document(jsonb) TO orvane_app;
