-- A list key is retired once, by a computer of its account that was made
-- with proof (a thief's sign-in retires none to make room for its own), and
-- stays retired: nothing else of it changes, so the bound it left is never
-- passed by taking it back.
CREATE OR REPLACE FUNCTION orvane_list_key_retire() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    IF OLD.retired AND NOT NEW.retired THEN
      RAISE EXCEPTION 'a retired list key stays retired' USING ERRCODE = '23514';
    END IF;
    IF NEW.retired AND NOT OLD.retired AND orvane_made_up_here(OLD.user_id) THEN
      RAISE EXCEPTION 'only a computer of the account retires its list keys' USING ERRCODE = '42501';
    END IF;
    RETURN NEW;
  END
  $$;
REVOKE ALL ON FUNCTION orvane_list_key_retire() FROM PUBLIC;
