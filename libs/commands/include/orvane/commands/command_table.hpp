// The command bodies of this library by name. A body takes the context and
// the page's call and answers the reply's JSON text or the error text the
// page's call is rejected with. A body blocks its caller, which is never the
// main loop: the dispatcher runs it on the blocking pool.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/commands/context.hpp"
#include "orvane/ipc/failure.hpp"

namespace orvane::commands {

// The reply's JSON text, or the error text.
using Reply = ipc::Outcome<std::string>;

struct Invocation {
    nlohmann::json args = nlohmann::json::object();
    std::string window = "main";  // the calling window's label
};

using CommandBody = Reply (*)(Context&, Invocation);

struct CommandEntry {
    std::string_view name;
    CommandBody body;
};

// In byte order of the name.
std::span<const CommandEntry> core_command_bodies();
// The AI set-up commands, whose rows belong to the "ai" library.
std::span<const CommandEntry> ai_command_bodies();
// The calendar file import, whose row belongs to the "archive" library.
std::span<const CommandEntry> calendar_command_bodies();
// The export and export-file commands, whose rows belong to the "archive" library.
std::span<const CommandEntry> export_command_bodies();
// The agent-connection commands, whose rows belong to the "bridge" library.
std::span<const CommandEntry> bridge_command_bodies();
// The answers to agents' waiting requests, rows of the "bridge" library.
std::span<const CommandEntry> agent_request_command_bodies();
// The import commands, whose rows belong to the "archive" library.
std::span<const CommandEntry> import_command_bodies();
// The account commands, rows of the "sync" library.
std::span<const CommandEntry> account_command_bodies();
// The sync status, switch, device and notice commands, rows of the "sync" library.
std::span<const CommandEntry> sync_command_bodies();
std::span<const CommandEntry> link_command_bodies();
std::span<const CommandEntry> share_invite_command_bodies();
// The share commands of this install's shares, rows of the "sync" library.
std::span<const CommandEntry> share_command_bodies();
std::span<const CommandEntry> live_command_bodies();

}  // namespace orvane::commands
