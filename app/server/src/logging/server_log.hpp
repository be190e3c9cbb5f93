// The server's log: one line a message on standard error (scripts/server
// sends it to server.log), "<UTC time to the millisecond> <LEVEL>
// orvane-server: <text>", so its lines line up with PostgreSQL's own log.
#pragma once

#include <string_view>

#include <libpq-fe.h>

namespace orvane::server {

enum class LogLevel { info, warning, error };

void log_line(LogLevel level, std::string_view text);

// libpq's notices and warnings on `conn` go to the log, levelled.
void log_notices_of(PGconn* conn);

// A thread that waits for SIGTERM, SIGINT and SIGHUP, logs which came, and
// ends the process the way that signal would have. Called before any other
// thread starts, so that none of them takes these signals.
void log_stop_signals();

}  // namespace orvane::server
