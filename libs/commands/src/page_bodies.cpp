// Bodies of the page-error, browser, notification, focus and AI-key commands.
#include <sodium.h>

#include "body_support.hpp"
#include "bodies.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/commands/ai_key.hpp"
#include "orvane/commands/browser_pages.hpp"
#include "orvane/commands/page_error.hpp"
#include "orvane/ipc/failure.hpp"

namespace orvane::commands::detail {

// The four texts are required and read in order. The first one that fails ends the command, and
// then nothing is logged.
Reply report_page_error(Context& ctx, Invocation call) {
    auto args = args_of("report_page_error", call);
    auto kind = args.required("kind", base::json::read_string);
    if (!kind) return std::unexpected(kind.error());
    auto name = args.required("name", base::json::read_string);
    if (!name) return std::unexpected(name.error());
    auto message = args.required("message", base::json::read_string);
    if (!message) return std::unexpected(message.error());
    auto stack = args.required("stack", base::json::read_string);
    if (!stack) return std::unexpected(stack.error());
    log_page_error(ctx.log(), *kind, *name, *message, *stack);
    return kNull;
}

Reply open_feedback(Context& ctx, Invocation) {
    return null_or(open_feedback_form(ctx));
}

Reply open_ai_key_page(Context& ctx, Invocation call) {
    auto provider = args_of("open_ai_key_page", call).required("provider", base::json::read_string);
    if (!provider) return std::unexpected(provider.error());
    return null_or(open_provider_key_page(ctx, *provider));
}

Reply get_reminder_status(Context& ctx, Invocation) {
    struct Status {
        bool available = true;
        bool enabled = true;
    };
    Status status;
    // No notifier counts as allowed, as the notifier that cannot be had does;
    // with no service to show them, none shows whatever the settings say.
    if (auto* n = ctx.desktop().notifier) {
        // When the service does not answer, both flags turn false and the permission is not asked
        // for.
        if (!n->service_answers()) status = Status{false, false};
        else status = Status{true, n->notifications_allowed().value_or(true)};
    }
    std::string out;
    base::json::Writer w(out);
    w.begin_object()
        .member("notifications_enabled", status.enabled)
        .member("sync_error", ctx.last_reminder_error.copy());
    // Written only when false, so the page must read a missing key as available.
    if (!status.available) w.member("notifications_available", false);
    w.end_object();
    return out;
}

ipc::Outcome<void> show_test_reminder(const Context& ctx) {
    // The sandbox is refused before the notifier is touched, so a test there shows nothing on the
    // desktop.
    if (auto refused = refuse_in_sandbox(ctx)) return std::unexpected(*refused);
    auto* n = ctx.desktop().notifier;
    if (!n || !n->service_answers()) return std::unexpected(ipc::Failure::coded("NOTIFICATIONS_UNAVAILABLE"));
    // A test reminder installed in the context takes the place of the plain notification below.
    // Its result is a failure or nothing, so a value here means that it failed.
    if (auto* show = ctx.test_reminder.get(); show && *show) {
        if (auto failed = (*show)()) return std::unexpected(*failed);
        return {};
    }
    // The message ids are the fallback texts when there is no localisation.
    std::string title = "notification-test-title", body = "notification-test-body";
    if (auto* l10n = ctx.l10n()) {
        title = l10n->t_plain("notification-test-title");
        body = l10n->t_plain("notification-test-body");
    }
    if (auto failed = n->show(title, body)) return std::unexpected(*failed);
    return {};
}

Reply send_test_reminder(Context& ctx, Invocation) {
    return null_or(show_test_reminder(ctx));
}

Reply open_notification_settings(Context& ctx, Invocation) {
    auto* n = ctx.desktop().notifier;
    // Having no notifier is an error here, while get_reminder_status counts it as allowed: there
    // is nothing whose settings could be opened.
    if (!n) return std::unexpected(std::string("notifications are not available"));
    if (auto failed = n->open_settings()) return std::unexpected(*failed);
    return kNull;
}

Reply set_focus_mode(Context& ctx, Invocation call) {
    auto active = args_of("set_focus_mode", call).required("active", base::json::read_bool);
    if (!active) return std::unexpected(active.error());
    // The flag is set before the wake, so that whoever is woken finds the new value. The old value
    // is not needed.
    ctx.focus_mode_active.exchange(*active);
    ctx.reminder_wake.wake();
    return kNull;
}

Reply get_windows_focus(Context& ctx, Invocation) {
    std::string out;
    base::json::Writer w(out);
    // The two members are independent: supported tells whether focus sessions are followed at all,
    // active gives the last known state.
    w.begin_object()
        .member("supported", ctx.focus_sessions_followed.has_value())
        .member("active", ctx.windows_focus_active.load())
        .end_object();
    return out;
}

// The body of set_ai_key: saves the trimmed key for the current provider and
// address, or removes the saved one when the key is absent or blank.
ipc::Outcome<bool> save_or_remove_ai_key(const Context& ctx, const std::optional<base::SecretString>& key) {
    auto database = open_database(ctx);
    if (!database) return std::unexpected(database.error());
    // Needed before either branch, because a key is stored together with the provider and address
    // it belongs to, and the answer at the end is checked against them.
    auto settings = load_settings_checked(ctx, *database);
    if (!settings) return std::unexpected(settings.error());
    // A view into the key's own memory, so no further copy is made by trimming. A key of only
    // spaces becomes empty and takes the removal branch.
    std::string_view trimmed = key ? base::trim_white_space(key->view()) : std::string_view();
    if (!trimmed.empty()) {
        // The record wipes its copy of the key on every path.
        db::AiKeySecret secret(settings->ai_provider, settings->ai_base_url, std::string(trimmed));
        if (auto saved = database->save_ai_key(secret); !saved) return std::unexpected(db_error_text(saved.error()));
        ctx.log().info("AI key saved", {{"provider", settings->ai_provider}});
    } else {
        // Looked up before the deletion, as afterwards it could not be told whether there was a
        // key. It serves only the log: if the lookup fails, removed is logged as false and the
        // deletion is still tried.
        auto had = database->get_secret(db::kAiKeySecretName);
        bool removed = had && had->has_value();
        if (auto deleted = database->delete_secret(db::kAiKeySecretName); !deleted)
            return std::unexpected(db_error_text(deleted.error()));
        ctx.log().info("AI key removed", {{"removed", removed}});
    }
    // The answer is read back from the database and not assumed from the branch taken, so it tells
    // whether the saved key fits the current provider and address.
    return saved_ai_key_matches(*database, settings->ai_provider, settings->ai_base_url, ctx.log());
}

Reply set_ai_key(Context& ctx, Invocation call) {
    // The key and the page's copy of it are wiped when the body ends.
    ipc::CommandArgs args("set_ai_key", std::move(call.args));
    auto key = args.optional_secret("key");
    if (!key) return std::unexpected(key.error());
    // The inner optional is passed on as it is: an absent key is a valid request to remove the
    // saved one.
    auto matches = save_or_remove_ai_key(ctx, *key);
    if (!matches) return std::unexpected(matches.error());
    return *matches ? R"({"has_ai_key":true})" : R"({"has_ai_key":false})";
}

}  // namespace orvane::commands::detail
