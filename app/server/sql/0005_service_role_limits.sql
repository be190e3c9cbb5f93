-- A stuck statement or an abandoned transaction must not hold one of the
-- pool's few connections for long.
ALTER ROLE orvane_app SET statement_timeout = '15s';
ALTER ROLE orvane_app SET idle_in_transaction_session_timeout = '60s';
