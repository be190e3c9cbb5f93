/*
 * Hands the archive text to import_and_reply, so it is committed, wakes the reminders and is
 * answered just as import_data's content is.
 */
#include "orvane_import.hpp"

#include "orvane/commands/import_run.hpp"

namespace orvane::commands::exports {

ipc::Outcome<std::string> import_archive_text(Context& ctx, const db::Database& database, std::string_view archive,
                                              const std::optional<std::string>& sanitize_mode) {
    return import_and_reply(ctx, database, "orvane", archive, sanitize_mode);
}

}  // namespace orvane::commands::exports
