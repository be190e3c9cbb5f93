-- The person a mail invite is addressed to lets it go: it is dropped, so it
-- no longer counts against its inviter nor shows at the address.
CREATE OR REPLACE FUNCTION orvane_invite_decline(p_invite text) RETURNS boolean
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    DELETE FROM orvane_invites
    WHERE invite_id = p_invite AND kind = 'email' AND status = 'open'
      AND email = (SELECT email FROM auth_users WHERE id = orvane_uid());
    RETURN FOUND;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_invite_decline(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_invite_decline(text) TO orvane_app;
