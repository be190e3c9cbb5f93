-- Binds the sign-in just started, `p_family`, to the computers of
-- `auth_held_devices`: it falls with each of them, and as a proof of an
-- earlier sign-in it counts as theirs, with the proof that earlier sign-in
-- (`p_held_family`, or the one whose last token is `p_held_token`) gave for
-- each. It names them, making none of them, so its binding never moves on to
-- one of them.
CREATE OR REPLACE FUNCTION auth_bind_held(p_user uuid, p_family uuid, p_devices text[], p_held_family uuid,
                                          p_held_token bytea) RETURNS void
  LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    INSERT INTO orvane_session_devices (user_id, family, device_id, proven, signed)
    SELECT p_user, p_family, x.device_id, false,
           EXISTS (SELECT 1 FROM orvane_session_devices o
                   WHERE o.user_id = p_user AND o.device_id = x.device_id AND (o.signed OR o.proven)
                     AND o.family = coalesce(p_held_family, (SELECT t.family FROM auth_refresh_tokens t
                                                             WHERE t.token_hash = p_held_token)))
    FROM unnest(p_devices) AS x(device_id)
    ON CONFLICT DO NOTHING;
    INSERT INTO orvane_device_sessions (user_id, family, device_id)
    SELECT p_user, p_family, device_id FROM unnest(p_devices) AS device_id
    ON CONFLICT DO NOTHING;
  $$;
REVOKE ALL ON FUNCTION auth_bind_held(uuid, uuid, text[], uuid, bytea) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION auth_bind_held(uuid, uuid, text[], uuid, bytea) TO orvane_app;
