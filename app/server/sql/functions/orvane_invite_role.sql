CREATE OR REPLACE FUNCTION orvane_invite_role(p_role text) RETURNS text
  LANGUAGE plpgsql IMMUTABLE
  AS $$
  BEGIN
    IF p_role = 'member' THEN
      RETURN 'collaborator';
    END IF;
    IF p_role NOT IN ('collaborator', 'viewer') THEN
      RAISE EXCEPTION 'the role must be collaborator or viewer' USING ERRCODE = '22023';
    END IF;
    RETURN p_role;
  END
  $$;
GRANT EXECUTE ON FUNCTION orvane_invite_role(text) TO orvane_app;
