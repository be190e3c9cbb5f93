#include "waiting_notice.hpp"

namespace orvane::bridge::detail {

namespace {

// A main window that is gone, minimised, hidden or not focused; one whose
// state cannot be told counts as seen, so nobody gets a notice twice over.
bool nobody_looking(const commands::Context& ctx) {
    auto* windows = ctx.desktop().windows;
    if (!windows) return true;
    const auto in_front = windows->in_front("main");
    return in_front && !*in_front;
}

std::optional<std::string> client_name(const commands::Context& ctx, std::string_view client_id) {
    if (ctx.locked()) return std::nullopt;
    auto database = ctx.database();
    if (!database) return std::nullopt;
    auto client = database->get_api_client(client_id);
    if (!client || !*client) return std::nullopt;
    return (*client)->name;
}

}  // namespace

void notify_request_waiting(const commands::Context& ctx, std::string_view client_id, const base::Logger& log) {
    auto* notifier = ctx.desktop().notifier;
    if (!notifier || !nobody_looking(ctx)) return;
    const auto name = client_name(ctx, client_id);
    std::string text = name ? "notification-agent-waiting" : "notification-agent-waiting-unnamed";
    if (auto* l10n = ctx.l10n()) {
        i18n::MessageArgs args;
        if (name) args.emplace_back("client", *name);
        text = l10n->t_plain(text, args);
    }
    if (auto failed = notifier->show_app_notice(text))
        log.warn("the 'waiting for your OK' notification wasn't shown", {{"error", *failed}});
}

}  // namespace orvane::bridge::detail
