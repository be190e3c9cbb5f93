-- An account could leave any number of open invites at an address, and the
-- address read them all. An account now holds at most
-- `open_invites_per_account` open invites and at most
-- `open_invites_per_address` of them to one address; the count is taken
-- under a lock of the inviter's, so invites made at once count each other.
-- Each insert first lets go of a small batch of the inviter's invites that
-- no one can take up any more (withdrawn or expired).
CREATE FUNCTION orvane_invites_cap() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_most bigint := coalesce(nullif(current_setting('orvane.open_invites_per_account', true), '')::bigint, 100);
    v_to_one bigint := coalesce(nullif(current_setting('orvane.open_invites_per_address', true), '')::bigint, 20);
    v_user uuid;
    v_email text;
  BEGIN
    FOR v_user IN SELECT DISTINCT created_by FROM added ORDER BY created_by LOOP
      PERFORM pg_advisory_xact_lock(hashtextextended('orvane_invites:' || v_user::text, 0));
      DELETE FROM orvane_invites WHERE invite_id IN (
        SELECT i.invite_id FROM orvane_invites i
        WHERE i.created_by = v_user AND (i.status = 'withdrawn' OR (i.status = 'open' AND i.expires_at <= now()))
        LIMIT 100);
      IF (SELECT count(*) FROM orvane_invites i
          WHERE i.created_by = v_user AND i.status = 'open' AND i.expires_at > now()) > v_most THEN
        RAISE EXCEPTION 'an account holds at most % open invites', v_most USING ERRCODE = '23514';
      END IF;
      FOR v_email IN SELECT DISTINCT email FROM added WHERE created_by = v_user AND email IS NOT NULL LOOP
        IF (SELECT count(*) FROM orvane_invites i
            WHERE i.email = v_email AND i.created_by = v_user AND i.status = 'open' AND i.expires_at > now()) > v_to_one THEN
          RAISE EXCEPTION 'an account holds at most % open invites to one address', v_to_one USING ERRCODE = '23514';
        END IF;
      END LOOP;
    END LOOP;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_invites_cap() FROM PUBLIC;
CREATE TRIGGER invites_cap AFTER INSERT ON orvane_invites REFERENCING NEW TABLE AS added
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_invites_cap();

-- What one inviter left at an address before the bound: its newest open ones
-- within the bound stay, the others are let go.
DELETE FROM orvane_invites WHERE invite_id IN (
  SELECT invite_id FROM (
    SELECT invite_id, row_number() OVER (PARTITION BY created_by, email ORDER BY created_at DESC, invite_id) AS nth
    FROM orvane_invites WHERE kind = 'email' AND status = 'open' AND expires_at > now()) AS ranked
  WHERE nth > 20);

-- Every member of a group reads each list in it, and every member of a
-- stream each of its epochs' keys: a group holds at most `lists_per_group`
-- lists not stopped, and a stream at most `epochs_per_stream` epochs (its
-- owner makes one when a member leaves). Each is counted under a lock of the
-- group's or the stream's.
CREATE FUNCTION orvane_group_lists_cap() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_most bigint := coalesce(nullif(current_setting('orvane.lists_per_group', true), '')::bigint, 500);
    v_group text;
  BEGIN
    FOR v_group IN SELECT DISTINCT group_stream_id FROM added WHERE group_stream_id IS NOT NULL ORDER BY 1 LOOP
      PERFORM pg_advisory_xact_lock(hashtextextended('orvane_group_lists:' || v_group, 0));
      IF (SELECT count(*) FROM orvane_streams s WHERE s.group_stream_id = v_group AND s.stopped_at IS NULL) > v_most THEN
        RAISE EXCEPTION 'a group holds at most % lists', v_most USING ERRCODE = '23514';
      END IF;
    END LOOP;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_group_lists_cap() FROM PUBLIC;
CREATE TRIGGER group_lists_cap AFTER INSERT ON orvane_streams REFERENCING NEW TABLE AS added
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_group_lists_cap();

CREATE FUNCTION orvane_stream_epochs_cap() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    v_most bigint := coalesce(nullif(current_setting('orvane.epochs_per_stream', true), '')::bigint, 1000);
  BEGIN
    -- Epochs run from 1 without a gap, so the newest one is their count.
    IF EXISTS (SELECT 1 FROM added WHERE epoch > v_most) THEN
      RAISE EXCEPTION 'a stream holds at most % key epochs', v_most USING ERRCODE = '23514';
    END IF;
    RETURN NULL;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_stream_epochs_cap() FROM PUBLIC;
CREATE TRIGGER stream_epochs_cap AFTER INSERT ON orvane_share_keys REFERENCING NEW TABLE AS added
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_stream_epochs_cap();

-- An account accepted any number of made-up documents: it now holds at most
-- 100 acceptances, far past the product's own documents and versions.
CREATE FUNCTION orvane_documents_cap() RETURNS trigger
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
CREATE TRIGGER documents_cap AFTER INSERT ON orvane_document_acceptance REFERENCING NEW TABLE AS added
  FOR EACH STATEMENT EXECUTE FUNCTION orvane_documents_cap();
