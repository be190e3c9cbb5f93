/*
 * Gives the command bodies their common guards and texts. A body that needs stored data gets its
 * database here first, then may read the settings through it, and passes a failure on as its own
 * answer.
 */
#include "body_support.hpp"

#include "orvane/ipc/error_codes.hpp"

namespace orvane::commands::detail {

ipc::Outcome<db::Database> open_database(const Context& ctx) {
    // Tested before the database, so a call is refused once erasing has begun even if the database
    // is still open.
    if (ctx.erasing()) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    auto database = ctx.database();
    if (!database) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    return std::move(*database);
}

std::optional<ipc::Failure> refuse_in_sandbox(const Context& ctx) {
    // An empty answer means the caller may go on.
    if (!ctx.sandbox()) return std::nullopt;
    ctx.log().info("sandbox: a change to the desktop was refused");
    return ipc::Failure::coded(ipc::code::sandbox_refused);
}

ipc::Outcome<db::AppSettings> load_settings_checked(const Context& ctx, const db::Database& database) {
    auto settings = database.load_settings();
    if (settings) return std::move(*settings);
    ctx.log().warn("settings unreadable", {{"kind", std::string(db::db_error_kind(settings.error()))}});
    return std::unexpected(ipc::Failure::bare(ipc::bare::settings_unreadable));
}

std::string json_string(std::string_view text) {
    // Invalid UTF-8 is replaced, since dump would otherwise throw.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string db_error_text(const db::DbError& e) {
    std::string text;
    db::write_db_error(e, text);
    return text;
}

}  // namespace orvane::commands::detail
