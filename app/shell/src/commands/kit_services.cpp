/*
 * Assembles the services behind the recovery kit commands and installs them in the context. One
 * shared bundle owns the kit, the key rotation, the threads and the service table that points at
 * them. Several entries are callbacks that consult the context or the application state when
 * called, so they see a database installed later, for example.
 */
#include "orvane/shell/commands/kit_services.hpp"

#include <memory>
#include <optional>
#include <string>

#include "orvane/base/threads.hpp"
#include "orvane/bridge/bridge_service.hpp"
#include "orvane/lock/kit/recovery_kit.hpp"
#include "orvane/shell/commands/app_state.hpp"
#include "orvane/sync/account_service.hpp"
#include "orvane/sync/identity/account_keys.hpp"
#include "orvane/sync/engine/sync_service.hpp"

namespace orvane::shell {

namespace {

// The kit and the services that point at it live and die together; the
// context holds them through the services.
struct KitBundle {
    // Optional because it is built in place once the bundle exists: its options refer to the
    // bundle's own services.
    std::optional<lock::RecoveryKit> kit;
    std::optional<sync::AccountKeys> rotation;
    commands::KitServices services;
    // Declared last and therefore destroyed first, while the kit and services are still there.
    base::Threads threads;
};

}  // namespace

::orvane::vault::KeyDeleter no_device_keys_deleter() {
    return [](const ::orvane::vault::ProtectorContext&) -> ::orvane::vault::Result<void, ::orvane::vault::ProtectorError> {
        // Reports success for any protector without deleting anything.
        return {};
    };
}

bool install_kit_services(AppState& state, boot::VaultSession& session, KitParts parts) {
    auto& ctx = state.context();
    // A second installation is turned away before a new bundle is built.
    if (ctx.kit_services.has_value()) return false;
    auto bundle = std::make_shared<KitBundle>();
    commands::KitServices& s = bundle->services;

    lock::RecoveryKitOptions options;
    options.database_installed = [&ctx] { return ctx.database().has_value(); };
    // Capturing s by reference is enough, because the kit that keeps this callback lives in the
    // same bundle. Capturing the shared pointer would make the bundle own itself and never be
    // freed.
    options.locale = [&ctx, &s] { return commands::kit_locale_of(ctx, s); };
    if (parts.sleep) options.sleep = std::move(parts.sleep);
    bundle->kit.emplace(session, std::move(options));

    s.session = &session;
    s.threads = &bundle->threads;
    s.kit = &*bundle->kit;
    s.rotation = &bundle->rotation.emplace(session.log());
    // The proof, the lock screen and the lock's switch come from the
    // context's app lock.
    s.save_dialog = parts.save_dialog;
    s.open_dialog = parts.open_dialog;
    s.bootstrap = parts.bootstrap;
    s.device_key_deleter = no_device_keys_deleter();
    s.cipher_version = [&ctx]() -> std::optional<std::string> {
        const auto db = ctx.database();
        // No database and a failed version query both give an empty answer.
        if (!db) return std::nullopt;
        auto version = db->cipher_version();
        if (!version) return std::nullopt;
        return std::move(*version);
    };
    s.stop_reminders_and_widgets = std::move(parts.stop_reminders_and_widgets);
    s.stop_bridge_and_forget_clients = [&state] { state.agent_bridge().stop_and_forget_clients(); };
    s.stop_sync = [&state](std::chrono::milliseconds) { return state.sync_service().stop_for_erase(); };
    // Whoever uses this computer next must not find the account signed in.
    s.forget_account_credentials = [&state] {
        // This is the account's session, not the vault session that the enclosing function takes
        // under the same name.
        auto& session = state.account_service().session();
        session.clear_session();
        session.forget_refresh_token();
        (void)session.sign_in_proofs().remove_all();
    };
    s.clear_notifications = std::move(parts.clear_notifications);
    s.stop_logging = std::move(parts.stop_logging);
    s.restart_after_pause = std::move(parts.restart_after_pause);
    // The pointer given to the context addresses the services but shares ownership of the whole
    // bundle, so the kit and the threads live as long as the context's copy.
    return ctx.kit_services.set(std::shared_ptr<commands::KitServices>(bundle, &bundle->services));
}

}  // namespace orvane::shell
