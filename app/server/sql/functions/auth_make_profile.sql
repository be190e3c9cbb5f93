-- The program saves and reads the profile with a row filter on its own id and
-- never creates the row, so every account gets its profile when it is made,
-- filled from the sign-up's metadata.
CREATE OR REPLACE FUNCTION auth_make_profile() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    INSERT INTO profiles (id, full_name, country)
    VALUES (NEW.id,
            left(coalesce(NEW.user_metadata->>'full_name', ''), 500),
            left(NEW.user_metadata->>'country', 64))
    ON CONFLICT (id) DO NOTHING;
    RETURN NEW;
  END
  $$;
REVOKE ALL ON FUNCTION auth_make_profile() FROM PUBLIC;
