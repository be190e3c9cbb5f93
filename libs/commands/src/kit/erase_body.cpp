/*
 * Erases the user's data in a fixed order: checks, then claiming the erase, stopping what runs in
 * the background, dropping secrets from memory, and last the folder and device keys. The claim and
 * the erasing marks are set before the vault is closed and the folder goes. Steps held in
 * KitServices are optional and are skipped when not set.
 */
#include "kit_support.hpp"
#include "orvane/commands/kit/kit_commands.hpp"
#include "orvane/i18n/languages.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/lock/rotation/confirm_word.hpp"
#include "orvane/lock/erase/erase.hpp"

namespace orvane::commands {

namespace {

// Without localisation the word is checked for "en", in step with the fallback messages used in
// the body.
std::string message_locale_of(const Context& ctx) {
    auto* l10n = ctx.l10n();
    if (!l10n) return "en";
    auto state = l10n->current_locale();
    return i18n::message_locale(state ? state->ui_locale : "en", l10n->environment());
}

ipc::Outcome<bool> refused(const lock::EraseError& e) { return std::unexpected(e.text()); }

}  // namespace

ipc::Outcome<bool> erase_all_data_body(Context& ctx, const base::SecretString& confirm,
                                             const std::optional<base::SecretString>& passcode) {
    const auto* cell = ctx.kit_services.get();
    if (!cell || !*cell || !(*cell)->session) return refused(lock::EraseError::wrong_folder());
    KitServices& s = **cell;
    boot::VaultSession& session = *s.session;
    // The confirm word can be checked even when localisation is not available.
    const auto& messages = ctx.l10n() ? ctx.l10n()->messages() : s.fallback_messages;

    // Every check comes before anything is switched off, so a refused erase
    // leaves notifications, launch at login and logging as they were.
    if (!lock::matches_confirm_word(lock::erase_confirm_word, messages, message_locale_of(ctx), confirm.view()))
        return refused(lock::EraseError::not_confirmed());
    if (ctx.data_folder().empty() || !session.data_folder()) return refused(lock::EraseError::wrong_folder());
    // The session's folder and the context's folder are compared here, and the folder this returns
    // is the one erased below.
    auto folder = lock::check_own_data_folder(session.data_folder()->path, ctx.data_folder());
    if (!folder) return refused(folder.error());
    // Only an early look, which changes nothing; the claim itself is made by the exchange further
    // down.
    if (s.erase_claimed.load() || ctx.erasing()) return refused(lock::EraseError::already_erasing());
    // A proof is never skipped: while the lock screen is up the erase waits
    // for the user to unlock first.
    if (kit_detail::lock_screen_up(ctx, s)) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_ui_locked));
    if (ctx.database() && !ctx.erasing()) {
        auto proved = kit_detail::prove_user(ctx, s, "hello-reason-erase", passcode);
        if (!proved && !proved.error().is(ipc::code::needs_verifier))
            return std::unexpected(std::move(proved.error()));
    }

    const bool webview = lock::webview_profile_in_data_folder(ctx.webview_folder(), *folder);
    ctx.log().info("erasing all data", {{"webview", webview}});
    if (s.stop_bridge_and_forget_clients) s.stop_bridge_and_forget_clients();
    if (s.stop_sync) (void)s.stop_sync(std::chrono::seconds(5));
    // The exchange sets the flag and reads its old value in one step, so of two calls that both
    // got past the earlier look, only one goes on.
    if (s.erase_claimed.exchange(true)) return refused(lock::EraseError::already_erasing());
    ctx.begin_erase();
    session.set_erasing(true);

    if (s.stop_reminders_and_widgets) s.stop_reminders_and_widgets();
    ctx.reminder_wake.stop();
    // A sandbox run must not touch the notifications, autostart or desktop entry of the real
    // installation.
    if (ctx.sandbox()) {
        ctx.log().info("sandbox: the notifications and the desktop entry are left alone");
        ctx.log().info("sandbox: the real autostart entry is left alone");
    } else {
        // From here to the end of this branch a failure is only logged as a warning, so a stubborn
        // desktop entry does not keep the data from being erased.
        if (s.clear_notifications)
            if (auto cleared = s.clear_notifications(); !cleared)
                ctx.log().warn(std::string("could not clear Orvane's notifications: ") + cleared.error());
        if (auto* login = ctx.desktop().launch_at_login)
            if (auto on = login->is_enabled(); on && *on)
                if (auto off = login->set_enabled(false); !off)
                    ctx.log().warn(std::string("could not turn off start at login: ") + off.error());
        if (const auto& remove = ctx.desktop().remove_desktop_files)
            if (auto removed = remove(); !removed)
                ctx.log().warn(std::string("could not remove the desktop entry: ") + removed.error());
    }
    // Comes after the desktop steps, whose failures are written to the log.
    if (s.stop_logging) s.stop_logging();

    // Secrets held in memory go first, then the open vault, whose device keys
    // the erase deletes.
    if (auto pending = session.take_pending_recovery_secret()) pending->clear();
    if (s.forget_account_credentials) s.forget_account_credentials();
    if (s.kit) s.kit->forget();
    std::vector<vault::HardwareKeyRef> keys;
    // The key references are read from the open vault's file, so they must be collected before the
    // reset closes it. Retired keys are listed apart from the file and are paired with the same
    // vault id. If no vault is open, the list stays empty.
    session.with_open_vault([&](std::optional<boot::OpenedVault>& v) {
        if (!v) return;
        keys = vault::hardware_key_refs(v->file);
        for (const auto& id : v->old_hardware_keys) keys.push_back({v->file.vault_id.to_string(), id.to_string()});
        v.reset();
    });

    lock::EraseOptions options;
    // Three attempts, with waits starting at 50 ms and capped at 2 seconds.
    options.retry.first_delay = std::chrono::milliseconds(50);
    options.retry.longest_delay = std::chrono::milliseconds(2000);
    options.retry.attempts = 3;
    options.webview = webview;
    options.bridge_instance = s.bridge_instance;
    options.roaming = s.roaming;
    vault::KeyDeleter deleter = s.device_key_deleter;
    if (ctx.sandbox()) {
        // Reports success without deleting anything, so a sandbox erase runs through to the end
        // while the key stays.
        deleter = [&ctx](const vault::ProtectorContext&) -> vault::Result<void, vault::ProtectorError> {
            ctx.log().info("sandbox: a TPM key is left alone");
            return {};
        };
    }
    auto erased = lock::erase_data_folder(*folder, ctx.data_folder(), options, keys, deleter, ctx.log());
    // Runs before the result is looked at, so it is called whether or not the folder could be
    // erased.
    if (s.restart_after_pause) s.restart_after_pause();
    if (!erased) return refused(erased.error());
    return true;
}

}  // namespace orvane::commands
