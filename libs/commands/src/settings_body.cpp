// The save_settings command: the settings save on this run's database, its
// language told to the windows the desktop layer reaches.
#include "bodies.hpp"
#include "orvane/commands/ai_key.hpp"
#include "orvane/commands/desktop_ui_shell.hpp"
#include "orvane/commands/settings_save.hpp"
#include "orvane/lock/lock_service.hpp"

namespace orvane::commands::detail {

namespace {

ipc::Outcome<std::string> save_on(Context& ctx, const db::Database& database,
                                                  std::optional<std::string_view> settings_json) {
    // Checked up front because the save context below dereferences it.
    if (!ctx.l10n()) return std::unexpected(std::string("NOT_AVAILABLE"));
    const DataStoreSettings records(database);
    DesktopUiShell shell(ctx.desktop().windows, ctx.desktop().retitle_desktop_actions);
    SettingsSaveHooks hooks;
    // The hooks refer to the context and the database instead of owning them. That holds because
    // they live in the save context, which ends with this function. A lock service that is absent
    // or not yet set counts as not locked.
    hooks.is_locked = [&ctx] {
        auto* cell = ctx.lock_service.get();
        return cell && *cell && (*cell)->is_locked();
    };
    hooks.request_private_reissue = [&ctx] { ctx.private_reissue.raise(); };
    // The reminder pass reads the new quiet hours and check-in times.
    hooks.signal_tasks_changed = [&ctx] { (void)ctx.reminder_wake.wake(); };
    hooks.has_ai_key = [&](const db::AppSettings& s) {
        return saved_ai_key_matches(database, s.ai_provider, s.ai_base_url, ctx.log());
    };
    SettingsSaveContext save{records, *ctx.l10n(), ctx.ui_language(), shell, std::move(hooks), ctx.log()};
    auto reply = commands::save_settings(save, settings_json);
    if (!reply) return std::unexpected(reply.error().text());
    return std::move(*reply);
}

}  // namespace

Reply save_settings(Context& ctx, Invocation call) {
    std::optional<std::string> settings_json;
    // Arguments that are no object, or lack the key, leave the text unset, and the save answers
    // that as a missing key. An explicit null is different: it becomes the text "null" and goes on
    // to the decoder.
    if (call.args.is_object())
        if (auto it = call.args.find("settings"); it != call.args.end()) settings_json = it->dump();
    // A database that cannot be opened is reported before the settings are looked at.
    auto database = open_database(ctx);
    if (!database) return std::unexpected(database.error());
    return save_on(ctx, *database, settings_json ? std::optional<std::string_view>(*settings_json) : std::nullopt);
}

}  // namespace orvane::commands::detail
