// The command bodies of this library by name. A body takes the context and
// the page's call and answers the reply's JSON text or the error text the
// page's call is rejected with. Bodies are coroutines on the context's
// runtime; what blocks inside them goes through offload.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/commands/context.hpp"
#include "orvane/ipc/invoke_error.hpp"
#include "orvane/ipc/runtime.hpp"

namespace orvane::commands {

// The reply's JSON text, or the error text.
using Reply = ipc::CommandResult<std::string>;

struct Invocation {
    nlohmann::json args = nlohmann::json::object();
    std::string window = "main";  // the calling window's label
};

using CommandBody = ipc::asio::awaitable<Reply> (*)(Context&, Invocation);

struct CommandEntry {
    std::string_view name;
    CommandBody body;
};

// In byte order of the name.
std::span<const CommandEntry> core_command_bodies();
// The AI set-up commands, whose rows belong to the "ai" library.
std::span<const CommandEntry> ai_command_bodies();
const CommandEntry* find_core_command(std::string_view name);

// Runs a body on the context's runtime and waits for its reply. For callers
// outside the runtime's threads (the shell's workers, tools, tests); never
// call it from a coroutine on the runtime.
Reply run_command(Context& ctx, CommandBody body, Invocation call);

}  // namespace orvane::commands
