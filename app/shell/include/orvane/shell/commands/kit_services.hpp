// The services behind the Recovery Kit, privacy, key rotation and erase
// commands for one installation: the kit over the vault session, the user's
// proof and the lock screen through the state's app lock, this computer's
// protector, and what the program stops and restarts around an erase.
// Installed once into the state's context; the services run on any thread.
#pragma once

#include <chrono>
#include <functional>

#include "orvane/base/result.hpp"
#include "orvane/boot/vault_session.hpp"
#include "orvane/commands/kit/kit_commands.hpp"
#include "orvane/vault/protector.hpp"

namespace orvane::shell {

class AppState;

struct KitParts {
    commands::SaveDialog* save_dialog = nullptr;    // none: a save answers as cancelled
    commands::OpenDialog* open_dialog = nullptr;    // none: an open answers as cancelled
    ::orvane::vault::Protector* bootstrap = nullptr;  // this computer's protector
    std::function<void()> stop_reminders_and_widgets;
    std::function<base::Result<void, std::string>()> clear_notifications;
    std::function<void()> stop_logging;
    std::function<void()> restart_after_pause;
    // The wrong-group brake's wait; the thread sleeps when empty.
    std::function<void(std::chrono::milliseconds)> sleep;
};

// False when the context has its kit services already.
bool install_kit_services(AppState& state, boot::VaultSession& session, KitParts parts);

// This computer keeps no hardware key (no TPM protector on this desktop),
// so there is never one to delete: every name counts as deleted.
::orvane::vault::KeyDeleter no_device_keys_deleter();

}  // namespace orvane::shell
