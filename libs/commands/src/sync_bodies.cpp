// The bodies of the page's sync status, switch, device, notice, linking and
// share commands: sync's own work, reached through the control the shell installs.
#include "bodies.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/commands/sync_control.hpp"

namespace orvane::commands::detail {

namespace {

Reply with_sync(Context& ctx, std::string_view name, const Invocation& call) {
    auto* const* sync = ctx.sync.get();
    if (!sync || !*sync) return std::unexpected(ipc::Failure::coded("NOT_AVAILABLE"));
    auto args = ipc::CommandArgs::from_value(name, call.args);
    if (!args) return std::unexpected(std::move(args).error());
    return (*sync)->run(name, *args);
}

}  // namespace

#define ORVANE_SYNC_BODY(name) \
    Reply name(Context& ctx, Invocation call) { return with_sync(ctx, #name, call); }
ORVANE_SYNC_COMMANDS(ORVANE_SYNC_BODY)
ORVANE_LINK_COMMANDS(ORVANE_SYNC_BODY)
ORVANE_SHARE_INVITE_COMMANDS(ORVANE_SYNC_BODY)
ORVANE_SHARE_COMMANDS(ORVANE_SYNC_BODY)
ORVANE_LIVE_COMMANDS(ORVANE_SYNC_BODY)
#undef ORVANE_SYNC_BODY

}  // namespace orvane::commands::detail
