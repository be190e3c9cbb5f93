// Sync of one run: the status center, the page's sync status, switch,
// device and notice commands, and the engine that the shell starts after
// unlock. The shell builds one and installs it in the context; safe from any
// thread; commands block.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "orvane/boot/vault_session.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/commands/sync_control.hpp"
#include "orvane/sync/account_service.hpp"
#include "orvane/sync/engine/cycle.hpp"
#include "orvane/sync/engine/engine_handle.hpp"
#include "orvane/sync/engine/link_service.hpp"
#include "orvane/sync/engine/live_link.hpp"
#include "orvane/sync/share_pass/invite_commands.hpp"

namespace orvane::sync {

struct SyncServiceOptions {
    // How long sync_now waits for the engine's turn.
    std::chrono::steady_clock::duration sync_now_limit = std::chrono::seconds(20);
    // The engine's random source; the system's when empty.
    std::function<std::uint32_t()> random;
};

// Whether this run syncs: always, but in the developer sandbox only with
// ORVANE_SYNC set to "1".
bool sync_runs(bool sandbox, const char* orvane_sync);

class SyncService final : public commands::SyncControl {
public:
    SyncService(commands::Context& ctx, AccountService& account, SyncServiceOptions options = {});
    ~SyncService() override;

    ipc::Outcome<std::string> run(std::string_view name, const ipc::CommandArgs& args) override;

    // The shell's link prompt window; none (the default) without windows.
    // Outlives this service's threads.
    void use_prompt_windows(link::LinkPromptWindows* windows) { prompt_windows_.store(windows); }

    // After unlock: the handle, the after-commit hook and the engine task on
    // the runtime, once. `steps` (none: this build's own) must outlive the
    // runtime. False when the engine runs already or nothing is unlocked.
    bool start(CycleSteps* steps = nullptr);
    // The vault whose keys this build's own steps sync under; without one
    // the engine's cycles fail on this computer. Before start.
    void use_vault(boot::VaultSession* vault) {
        vault_ = vault;
        invites_.use_vault(vault);
    }
    // The main window gained or lost the focus.
    void window_focus(bool focused);
    // The erase: the engine stops; a running turn is given 5 s.
    bool stop_for_erase();
    // The end of the run: the engine ends once its running turn, if any, has
    // (given 5 s, or until `until`); called before the account and the
    // context go. False when the turn still ran at the limit: the engine is
    // then left as it is, for a process that ends at once.
    bool shutdown();
    bool shutdown(std::chrono::steady_clock::time_point until);
    // Whether a sync turn runs now; any thread, at any time.
    bool turn_running() const { return center_ && center_->turn_running.load(); }

private:
    // The tests reach the center and the held request through it.
    friend struct SyncServiceProbe;

    class Host;
    struct Commands;
    std::expected<std::string, std::string> sync_device_id();
    SyncStatus current_sync_status();
    ipc::Outcome<std::string> revoke_device(const ipc::CommandArgs& args);
    commands::Context& ctx_;
    AccountService& account_;
    SyncServiceOptions options_;
    InviteCommands invites_;
    boot::VaultSession* vault_ = nullptr;
    // The realtime channel of the running engine, which the status emitter
    // and the push reach from other threads, maybe after this has gone.
    std::shared_ptr<LiveSlot> live_;
    // Shared with the engine task, which may wake once more after the end.
    std::shared_ptr<SyncCenter> center_;
    std::shared_ptr<CycleSteps> own_steps_;
    std::shared_ptr<Host> host_;
    // The request the link prompt window shows.
    link::PendingLinkPrompt prompt_;
    std::atomic<link::LinkPromptWindows*> prompt_windows_{nullptr};
    std::unique_ptr<LinkService> links_;
};

}  // namespace orvane::sync
