-- The rosters, keys and member rows of every live stream of a pass in one
-- call, with the published identities of the members and the invites of the
-- caller's own streams: read one stream and one member at a time, a pass
-- with nothing new cost three round trips per stream and two per member.
-- The rows and their order are those of the table reads, and what the
-- caller may read is still decided by the tables' policies.
CREATE OR REPLACE FUNCTION orvane_share_updates(args jsonb) RETURNS jsonb
  LANGUAGE plpgsql STABLE
  AS $$
  DECLARE
    uid uuid := orvane_require_user();
    versions jsonb := args -> 'p_rosters';
    owned jsonb := args -> 'p_members';
    held jsonb := coalesce(args -> 'p_held', '{}');
  BEGIN
    IF jsonb_typeof(versions) IS DISTINCT FROM 'object' OR jsonb_typeof(owned) IS DISTINCT FROM 'array'
       OR jsonb_typeof(held) IS DISTINCT FROM 'object'
       OR EXISTS (SELECT 1 FROM jsonb_each(versions) v WHERE jsonb_typeof(v.value) IS DISTINCT FROM 'number')
       OR EXISTS (SELECT 1 FROM jsonb_array_elements(owned) m WHERE jsonb_typeof(m) IS DISTINCT FROM 'string') THEN
      RAISE EXCEPTION 'p_rosters must map stream ids to roster versions, p_held to epochs and p_members list stream ids'
        USING ERRCODE = '22023';
    END IF;
    RETURN jsonb_build_object(
      'rosters', (SELECT coalesce(jsonb_agg(to_jsonb(r) ORDER BY r.stream_id, r.version), '[]'::jsonb)
                  FROM (SELECT o.stream_id, o.version, o.roster, o.sig
                        FROM jsonb_each(versions) AS v
                        JOIN orvane_rosters o ON o.stream_id = v.key AND o.version > (v.value #>> '{}')::numeric) AS r),
      -- Copies only of the epochs the caller says it lacks, at most 200 a
      -- stream, newest first (the rest come in later passes), and of those it
      -- holds only the newest, without its copy: that the server holds it.
      'keys', (SELECT coalesce(jsonb_agg(jsonb_build_object('stream_id', k.stream_id, 'epoch', k.epoch,
                                                     'recipient_id', k.recipient_id,
                                                     'sealed', CASE WHEN k.is_held THEN '' ELSE k.sealed END,
                                                     'sig', CASE WHEN k.is_held THEN '' ELSE k.sig END)
                                  ORDER BY k.stream_id, k.epoch), '[]'::jsonb)
               FROM (SELECT c.*, row_number() OVER (PARTITION BY c.stream_id, c.is_held ORDER BY c.epoch DESC) AS nth
                     FROM (SELECT s.stream_id, s.epoch, s.recipient_id, s.sealed, s.sig,
                                  coalesce(held -> s.stream_id, '[]') @> to_jsonb(s.epoch) AS is_held
                           FROM orvane_share_keys s
                           WHERE s.recipient_id = uid AND s.stream_id IN (SELECT jsonb_object_keys(versions))) AS c)
                    AS k
               WHERE k.nth <= CASE WHEN k.is_held THEN 1 ELSE 200 END),
      -- With each member the epochs whose key the server holds for them, so
      -- that an owner's computer does not seal them again at every start.
      'members', (SELECT coalesce(jsonb_agg(to_jsonb(m) ORDER BY m.stream_id, m.user_id), '[]'::jsonb)
                  FROM (SELECT sm.stream_id, sm.user_id, sm.role, sm.access_until, sm.removed_at, sm.invite_id,
                               (SELECT coalesce(jsonb_agg(k.epoch ORDER BY k.epoch), '[]'::jsonb)
                                FROM orvane_share_keys k
                                WHERE k.stream_id = sm.stream_id AND k.recipient_id = sm.user_id) AS key_epochs
                        FROM orvane_stream_members sm
                        WHERE sm.stream_id IN (SELECT jsonb_array_elements_text(owned))) AS m),
      'identities', (SELECT coalesce(jsonb_agg(to_jsonb(i) ORDER BY i.user_id), '[]'::jsonb)
                     FROM (SELECT d.user_id, d.generation, d.x25519_pub, d.ed25519_pub, d.mlkem_pub, d.display_name
                           FROM orvane_identities d
                           WHERE d.user_id IN (SELECT sm.user_id FROM orvane_stream_members sm
                                               WHERE sm.stream_id IN (SELECT jsonb_array_elements_text(owned))))
                     AS i),
      'invites', (SELECT coalesce(jsonb_agg(to_jsonb(n) ORDER BY n.invite_id), '[]'::jsonb)
                  FROM (SELECT v.invite_id, v.stream_id, v.kind, v.status, v.bind, v.accepted_by, v.expires_at
                        FROM orvane_invites v
                        WHERE v.stream_id IN (SELECT jsonb_array_elements_text(owned))) AS n));
  END
  $$;
REVOKE ALL ON FUNCTION orvane_share_updates(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION orvane_share_updates(jsonb) TO orvane_app;
