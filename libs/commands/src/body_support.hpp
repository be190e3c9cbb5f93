// What the command bodies share: the locked test, the sandbox refusal, the
// guarded settings read and the null reply. Internal; any thread.
#pragma once

#include <string>

#include "orvane/ipc/command_args.hpp"
#include "orvane/commands/command_table.hpp"
#include "orvane/db/database.hpp"

namespace orvane::commands::detail {

inline const std::string kNull = "null";

// The call's arguments, read through the framework's refusal texts. The
// copy wipes its texts when it goes, as some are secrets.
inline ipc::CommandArgs args_of(std::string_view command, const Invocation& call) {
    return ipc::CommandArgs(command, call.args);
}

// The JSON text of a string.
std::string json_string(std::string_view text);

// ORVANE_LOCKED while no database is open or erasing has begun; else the
// database.
ipc::Outcome<db::Database> open_database(const Context& ctx);

// In the sandbox: logs "sandbox: a change to Windows was refused" and
// answers SANDBOX_REFUSED.
std::optional<ipc::Failure> refuse_in_sandbox(const Context& ctx);

// The settings, or SETTINGS_UNREADABLE after the warning "settings
// unreadable" with the error's kind.
ipc::Outcome<db::AppSettings> load_settings_checked(const Context& ctx, const db::Database& database);

// The database error's user text.
std::string db_error_text(const db::DbError& e);

inline Reply null_or(const ipc::Outcome<void>& r) {
    if (!r) return std::unexpected(r.error());
    return kNull;
}

}  // namespace orvane::commands::detail
