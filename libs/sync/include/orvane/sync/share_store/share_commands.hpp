// The page's share commands that read and change this install's shares:
// members, share rows, task authors and notices from the share store; the
// privacy of a list or task; the invite link kept for later; and the calls
// that change a share on the backend (stop, leave, remove a member, set a
// role). All but removing a member and setting a role are checked against
// the app lock first. Blocks; any thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "orvane/commands/context.hpp"
#include "orvane/ipc/command_args.hpp"
#include "orvane/ipc/failure.hpp"
#include "orvane/sync/account_service.hpp"
#include "orvane/sync/transport/transport.hpp"

namespace orvane::sync::share_store {

inline constexpr std::string_view kPendingInviteSecret = "share.pending_invite";

class ShareCommands {
public:
    // `run_now` asks the engine for a cycle at once.
    ShareCommands(commands::Context& ctx, AccountService& account, std::function<void()> run_now)
        : ctx_(ctx), account_(account), run_now_(std::move(run_now)) {}

    // Whether `name` is one of these commands.
    static bool handles(std::string_view name);
    ipc::Outcome<std::string> run(std::string_view name, const ipc::CommandArgs& args);

private:
    ipc::Outcome<std::string> invites_for_me();
    ipc::Outcome<std::string> peek(const ipc::CommandArgs& args);
    ipc::Outcome<std::string> open_invites(const ipc::CommandArgs& args);
    ipc::Outcome<std::string> members(const ipc::CommandArgs& args);
    ipc::Outcome<std::string> states();
    ipc::Outcome<std::string> task_authors();
    ipc::Outcome<std::string> notices();
    ipc::Outcome<std::string> notice_dismiss(const ipc::CommandArgs& args);
    ipc::Outcome<std::string> set_private(const ipc::CommandArgs& args);
    ipc::Outcome<std::string> pending_set(const ipc::CommandArgs& args);
    ipc::Outcome<std::string> pending_get();
    ipc::Outcome<std::string> pending_clear();
    ipc::Outcome<std::string> stop(const ipc::CommandArgs& args);
    ipc::Outcome<std::string> leave(const ipc::CommandArgs& args);
    ipc::Outcome<std::string> remove_member(const ipc::CommandArgs& args);
    ipc::Outcome<std::string> set_role(const ipc::CommandArgs& args);

    // ORVANE_LOCKED while the database is away or the app lock is on.
    bool locked() const;
    ipc::Outcome<void> rpc(std::string_view name, nlohmann::json body,
                           std::optional<TransportKind>* failed = nullptr);

    commands::Context& ctx_;
    AccountService& account_;
    std::function<void()> run_now_;
};

}  // namespace orvane::sync::share_store
