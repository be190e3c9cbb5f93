// The bodies of the page's account commands: the hosted account's own work,
// reached through the control the shell installs.
#include "bodies.hpp"
#include "orvane/commands/account_control.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/ipc/invoke_error.hpp"

namespace orvane::commands::detail {

namespace {

Reply with_account(Context& ctx, std::string_view name, const Invocation& call) {
    auto* const* account = ctx.account.get();
    if (!account || !*account) return std::unexpected(ipc::Failure::coded("ACCOUNT_NOT_CONFIGURED"));
    auto args = ipc::CommandArgs::from_value(name, call.args);
    if (!args) return std::unexpected(std::move(args).error());
    return (*account)->run(name, *args);
}

}  // namespace

#define ORVANE_ACCOUNT_BODY(name) \
    Reply name(Context& ctx, Invocation call) { return with_account(ctx, #name, call); }
ORVANE_ACCOUNT_COMMANDS(ORVANE_ACCOUNT_BODY)
#undef ORVANE_ACCOUNT_BODY

}  // namespace orvane::commands::detail
