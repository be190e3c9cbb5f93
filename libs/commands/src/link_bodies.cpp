// The bodies of the commands that link computers to the account: sync's
// own work, reached through the control the shell installs.
#include "bodies.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/commands/sync_control.hpp"

namespace orvane::commands::detail {

namespace {

Reply with_link(Context& ctx, std::string_view name, const Invocation& call) {
    auto* const* sync = ctx.sync.get();
    if (!sync || !*sync) return std::unexpected(ipc::Failure::coded("NOT_AVAILABLE"));
    auto args = ipc::CommandArgs::from_value(name, call.args);
    if (!args) return std::unexpected(std::move(args).error());
    return (*sync)->run(name, *args);
}

}  // namespace

#define ORVANE_LINK_BODY(name) \
    Reply name(Context& ctx, Invocation call) { return with_link(ctx, #name, call); }
ORVANE_LINK_COMMANDS(ORVANE_LINK_BODY)
#undef ORVANE_LINK_BODY

}  // namespace orvane::commands::detail
