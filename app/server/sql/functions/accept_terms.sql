CREATE OR REPLACE FUNCTION accept_terms(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql
  AS $$
  DECLARE
    uid uuid := orvane_require_user();
    product text := orvane_text_arg(args, 'p_product', NULL);
    app_version text := orvane_text_arg(args, 'p_app_version', NULL);
  BEGIN
    PERFORM orvane_accept(uid, product, 'terms', orvane_text_arg(args, 'p_terms_version', NULL), app_version);
    PERFORM orvane_accept(uid, product, 'privacy', orvane_text_arg(args, 'p_privacy_version', NULL), app_version);
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION accept_terms(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION accept_terms(jsonb) TO orvane_app;
