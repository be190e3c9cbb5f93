-- Wrong mailed codes are bounded per address over all networks too: past the
-- bound, a code asked from a network group that has itself given the address
-- a few wrong codes is no longer checked. The check takes both limits and
-- says how long such a refusal lasts.
DROP FUNCTION IF EXISTS auth_code_check(text, text, bytea, integer, integer, integer, bytea, text);

-- Each counted code guess is kept twice more: under the address alone, and
-- under the address with the wider network group that asked for the code.
ALTER TABLE auth_guess_misses DROP CONSTRAINT IF EXISTS auth_guess_misses_method_check;
ALTER TABLE auth_guess_misses ADD CONSTRAINT auth_guess_misses_method_check
  CHECK (method IN ('code', 'password', 'code-account', 'code-group'));
