// The page's answers to the requests agents left waiting for the user, and
// its list and Undo of what agents did: refused while the app is locked,
// otherwise the bridge's own work.
#include "bodies.hpp"
#include "bridge_args.hpp"
#include "orvane/commands/bridge_control.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/ipc/command_args.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/lock/lock_service.hpp"

namespace orvane::commands::detail {

namespace {

template <class Run>
Reply on_bridge(Context& ctx, Run&& run) {
    auto* const* lock = ctx.lock_service.get();
    // Nothing is answered, nor expired, behind a lock.
    if (ctx.locked() || (lock && *lock && (*lock)->is_locked()))
        return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    auto opened = open_database(ctx);
    if (!opened) return std::unexpected(opened.error());
    auto* const* bridge = ctx.bridge.get();
    if (!bridge || !*bridge) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    return run(**bridge, *opened);
}

}  // namespace

Reply bridge_list_confirmations(Context& ctx, Invocation) {
    return on_bridge(ctx, [&](BridgeControl& b, const db::Database& d) { return b.list_confirmations(d); });
}

Reply bridge_deny_confirmation(Context& ctx, Invocation call) {
    if (auto decoded = decode_bridge_args("bridge_deny_confirmation", call.args); !decoded) return std::unexpected(decoded.error());
    return on_bridge(ctx, [&](BridgeControl& b, const db::Database& d) { return b.deny_confirmation(d, call.args); });
}

Reply bridge_approve_confirmation(Context& ctx, Invocation call) {
    if (auto decoded = decode_bridge_args("bridge_approve_confirmation", call.args); !decoded) return std::unexpected(decoded.error());
    return on_bridge(ctx, [&](BridgeControl& b, const db::Database& d) { return b.approve_confirmation(d, call.args); });
}

Reply bridge_list_activity(Context& ctx, Invocation call) {
    if (auto decoded = decode_bridge_args("bridge_list_activity", call.args); !decoded) return std::unexpected(decoded.error());
    return on_bridge(ctx, [&](BridgeControl& b, const db::Database& d) { return b.list_activity(d, call.args); });
}

Reply bridge_undo_activity(Context& ctx, Invocation call) {
    // An id that is no whole number is a mistyped argument, not nothing to undo.
    if (auto decoded = decode_bridge_args("bridge_undo_activity", call.args); !decoded)
        return std::unexpected(decoded.error());
    return on_bridge(ctx, [&](BridgeControl& b, const db::Database& d) { return b.undo_activity(d, call.args); });
}

Reply bridge_undo_batch(Context& ctx, Invocation call) {
    if (auto decoded = decode_bridge_args("bridge_undo_batch", call.args); !decoded) return std::unexpected(decoded.error());
    return on_bridge(ctx, [&](BridgeControl& b, const db::Database& d) { return b.undo_batch(d, call.args); });
}

// Looking for AI tools and opening Claude's plug-in page touch no data: the
// lock doesn't stop them.
template <class Run>
Reply with_bridge_only(Context& ctx, Run&& run) {
    auto* const* bridge = ctx.bridge.get();
    if (!bridge || !*bridge) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    return run(**bridge);
}

Reply bridge_detect_tools(Context& ctx, Invocation) {
    return with_bridge_only(ctx, [](BridgeControl& b) { return b.detect_tools(); });
}

Reply bridge_open_claude_plugin(Context& ctx, Invocation) {
    return with_bridge_only(ctx, [](BridgeControl& b) { return b.open_claude_plugin(); });
}

Reply bridge_register_tool(Context& ctx, Invocation call) {
    if (auto decoded = decode_bridge_args("bridge_register_tool", call.args); !decoded)
        return std::unexpected(decoded.error());
    const ipc::CommandArgs args("bridge_register_tool", call.args);
    auto apps = args.optional("apps", ipc::read_texts);
    if (!apps) return std::unexpected(apps.error());
    // An app Orvane can't set itself up in is told even behind the lock.
    for (const auto& app : apps->value_or(std::vector<std::string>{}))
        if (app != "claude-desktop" && app != "antigravity")
            return std::unexpected(
                ipc::Failure::text(std::string("Orvane can set itself up in Claude, Codex, Gemini or Grok only.")));
    return on_bridge(ctx, [&](BridgeControl& b, const db::Database& d) { return b.register_tool(d, call.args); });
}

}  // namespace orvane::commands::detail
