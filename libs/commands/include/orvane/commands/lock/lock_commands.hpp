// The app-lock, passcode and task-lock commands by name, in the shape of
// the core table: each body reads the page's arguments, runs the lock
// service's core through offload and answers its JSON reply or error text.
// ContextLockHost lends the lock service what the context and the vault
// session hold. Bodies are coroutines on the context's runtime.
#pragma once

#include <span>
#include <string_view>

#include "orvane/boot/vault_session.hpp"
#include "orvane/commands/command_table.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/lock/lock_service.hpp"

namespace orvane::commands {

// In byte order of the name.
std::span<const CommandEntry> lock_command_bodies();

// The lock's view of the context: its database, erase flag and data
// folder, the session's open vault and recovery check, the windows for the
// lock events, the reminder pass's upkeep and wake, and the UI language for
// prompt texts.
class ContextLockHost final : public lock::LockHost {
public:
    ContextLockHost(Context& ctx, boot::VaultSession& session) : ctx_(ctx), session_(session) {}

    std::optional<db::Database> database() const override { return ctx_.database(); }
    bool erasing() const override { return ctx_.erasing() || session_.erasing(); }
    std::optional<std::filesystem::path> data_folder() const override;
    bool with_vault_keys(const std::function<void(const vault::Key&, const base::Uuid&)>& f) override;
    lock::RecoveryCheck check_recovery_secret(const vault::Secret16& secret) override;
    // vault.json, then vault.json.bak, with the recovery entries only.
    lock::RecoveryCheck check_restore_secret(const vault::Secret16& secret) override;
    void emit(std::string_view event) override;
    void send_refresh_signal() override { ctx_.reminder_wake.wake(); }
    bool end_focus_mode() override { return ctx_.focus_mode_active.exchange(false); }
    void queue_reminder_clear(std::string_view tag) override {
        ctx_.reminder_upkeep.queue_withdrawal(std::string(tag));
    }
    std::string format_reason(std::string_view reason_id) override;
    void discard_opened_import() override { ctx_.pending_import.clear(); }

private:
    Context& ctx_;
    boot::VaultSession& session_;
};

}  // namespace orvane::commands
