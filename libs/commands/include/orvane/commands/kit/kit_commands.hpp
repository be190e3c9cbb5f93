// The page's Recovery Kit, privacy, key rotation and erase commands, in the
// core table's shape, and the services they take from the shell through the
// context's kit_services cell. Bodies are coroutines on the context's
// runtime; what blocks goes through offload.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "orvane/base/secret.hpp"
#include "orvane/base/threads.hpp"
#include "orvane/boot/vault_session.hpp"
#include "orvane/commands/command_table.hpp"
#include "orvane/commands/export/open_dialog.hpp"
#include "orvane/lock/kit/recovery_kit.hpp"
#include "orvane/lock/rotation/rotation.hpp"
#include "orvane/vault/retired_keys.hpp"

namespace orvane::commands {

// The desktop's save dialog.
struct SaveDialogRequest {
    std::string title;
    std::string proposed_name;
    std::string filter_name;
    std::string extension;  // without the dot
};
struct SaveCancelled {};
// The dialog picked something that is no file-system path.
struct SaveNotAPath {};
using SaveChoice = std::variant<SaveCancelled, SaveNotAPath, std::filesystem::path>;

class SaveDialog {
public:
    virtual ~SaveDialog() = default;
    // Blocks until the user answers; owned by the main window.
    virtual SaveChoice ask(const SaveDialogRequest& request) = 0;
};

struct KitServices {
    boot::VaultSession* session = nullptr;  // required
    lock::RecoveryKit* kit = nullptr;       // required
    // The user's proof for a sensitive action: success, NEEDS_VERIFIER when
    // no way of proving is set up, or the refusal.
    std::function<ipc::Outcome<void>(std::string_view reason_id, const std::optional<base::SecretString>& passcode)>
        prove_user;
    // The app lock's screen is up (the lock library's state).
    std::function<bool()> lock_screen_up;
    std::function<bool()> app_lock_on;
    std::function<std::optional<std::string>()> cipher_version;
    // Where the privacy status's disk query runs; joined with its owner.
    base::Threads* threads = nullptr;
    SaveDialog* save_dialog = nullptr;
    OpenDialog* open_dialog = nullptr;
    lock::AccountKeyRotation* rotation = nullptr;
    vault::Protector* bootstrap = nullptr;
    vault::Protector* hardware = nullptr;
    vault::KeyDeleter device_key_deleter;

    // What the erase switches off or stops, each best effort.
    std::function<void()> stop_bridge_and_forget_clients;
    std::function<bool(std::chrono::milliseconds)> stop_sync;  // idle in time
    // The account's sign-in on this computer, its renewal and the proofs of
    // earlier sign-ins, from memory and the credential store.
    std::function<void()> forget_account_credentials;
    std::function<void()> stop_reminders_and_widgets;
    std::function<base::Result<void, std::string>()> clear_notifications;
    std::function<void()> stop_logging;
    // Restarts the program 1.5 s later, on its own thread.
    std::function<void()> restart_after_pause;
    std::string bridge_instance = "app";
    std::optional<std::filesystem::path> roaming;

    // Texts when the context has no localisation.
    i18n::MessageFormatter fallback_messages;
    // Of two erases started together only the first goes ahead.
    std::atomic<bool> erase_claimed{false};
};

// The kit page's languages and zone as the context has them now.
lock::KitLocale kit_locale_of(const Context& ctx, const KitServices& services);

std::span<const CommandEntry> kit_command_bodies();

// The blocking body of erase_all_data: whether the program restarts, or the
// refusal. Also what boot's vault commands call for that command.
ipc::Outcome<bool> erase_all_data_body(Context& ctx, const base::SecretString& confirm,
                                             const std::optional<base::SecretString>& passcode);

}  // namespace orvane::commands
