// The page's share commands whose work is the share pass's side: creating,
// withdrawing and accepting an invite, and comparing a member's safety code. The sync service hands
// them their calls; each opens its own sync session. Safe from any thread;
// calls block for their backend exchanges.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/base/log.hpp"
#include "orvane/boot/vault_session.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/ipc/command_args.hpp"
#include "orvane/ipc/failure.hpp"
#include "orvane/sync/account_service.hpp"
#include "orvane/sync/share_pass/account_identity.hpp"
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync {

class InviteCommands {
public:
    InviteCommands(commands::Context& ctx, AccountService& account);
    ~InviteCommands();

    // The vault whose ARK wraps the account identity; before the first call.
    void use_vault(boot::VaultSession* vault);
    AccountIdentityHolder& identity() { return identity_; }

    static bool handles(std::string_view name);
    ipc::Outcome<std::string> run(std::string_view name, const ipc::CommandArgs& args);

private:
    struct Opened;
    std::expected<std::unique_ptr<Opened>, ipc::Failure> open_session();
    ipc::Outcome<std::string> verify(const ipc::CommandArgs& args);
    ipc::Outcome<std::string> create_invite(const ipc::CommandArgs& args);
    ipc::Outcome<std::string> withdraw_invite(const ipc::CommandArgs& args);
    ipc::Outcome<std::string> accept(const ipc::CommandArgs& args);

    commands::Context& ctx_;
    AccountService& account_;
    base::Logger log_;
    std::unique_ptr<SyncKeyCache> keys_;
    share_store::ShareCache cache_;
    AccountIdentityHolder identity_{cache_};
};

}  // namespace orvane::sync
