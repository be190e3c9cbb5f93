/*
 * Builds constant tables that pair command names with the functions that run them, one table for
 * each group of commands, and hands them out as read-only spans. The names come from list macros,
 * which are expanded here through one entry macro. Adding a command therefore means adding it to
 * its list and defining a function of that name in detail; no table is edited by hand.
 */
#include "orvane/commands/command_table.hpp"

#include <algorithm>
#include <array>

#include "bodies.hpp"

namespace orvane::commands {

namespace {

// Makes the text name and the function address from the same token, so the two cannot drift apart.
// A name without a matching function in detail does not compile. The comma at the end lets the
// entries follow one another inside the braces.
#define ORVANE_ENTRY(name) CommandEntry{#name, &detail::name},
// to_array takes the length from the list, so there is no count to keep up to date. It cannot take
// an empty list, so a group needs at least one command.
constexpr auto kEntries = std::to_array<CommandEntry>({ORVANE_CORE_COMMANDS(ORVANE_ENTRY)});
constexpr auto kAiEntries = std::to_array<CommandEntry>({ORVANE_AI_COMMANDS(ORVANE_ENTRY)});
constexpr auto kCalendarEntries = std::to_array<CommandEntry>({ORVANE_CALENDAR_COMMANDS(ORVANE_ENTRY)});
constexpr auto kExportEntries = std::to_array<CommandEntry>({ORVANE_EXPORT_COMMANDS(ORVANE_ENTRY)});
constexpr auto kBridgeEntries = std::to_array<CommandEntry>({ORVANE_BRIDGE_COMMANDS(ORVANE_ENTRY)});
constexpr auto kAgentRequestEntries = std::to_array<CommandEntry>({ORVANE_AGENT_REQUEST_COMMANDS(ORVANE_ENTRY)});
constexpr auto kImportEntries = std::to_array<CommandEntry>({ORVANE_IMPORT_COMMANDS(ORVANE_ENTRY)});
constexpr auto kAccountEntries = std::to_array<CommandEntry>({ORVANE_ACCOUNT_COMMANDS(ORVANE_ENTRY)});
constexpr auto kSyncEntries = std::to_array<CommandEntry>({ORVANE_SYNC_COMMANDS(ORVANE_ENTRY)});
constexpr auto kLinkEntries = std::to_array<CommandEntry>({ORVANE_LINK_COMMANDS(ORVANE_ENTRY)});
constexpr auto kShareInviteEntries = std::to_array<CommandEntry>({ORVANE_SHARE_INVITE_COMMANDS(ORVANE_ENTRY)});
constexpr auto kShareEntries = std::to_array<CommandEntry>({ORVANE_SHARE_COMMANDS(ORVANE_ENTRY)});
constexpr auto kLiveEntries = std::to_array<CommandEntry>({ORVANE_LIVE_COMMANDS(ORVANE_ENTRY)});
#undef ORVANE_ENTRY

// Checked at compile time, so a misplaced entry stops the build. Byte order is not dictionary
// order: the underscore comes before the lower-case letters, so "task_list" goes before "tasks".
// The order holds within one list, not across lists.
static_assert(std::ranges::is_sorted(kEntries, {}, &CommandEntry::name), "keep the command list in byte order");
static_assert(std::ranges::is_sorted(kAiEntries, {}, &CommandEntry::name), "keep the command list in byte order");
static_assert(std::ranges::is_sorted(kCalendarEntries, {}, &CommandEntry::name), "keep the command list in byte order");
static_assert(std::ranges::is_sorted(kExportEntries, {}, &CommandEntry::name), "keep the command list in byte order");
static_assert(std::ranges::is_sorted(kBridgeEntries, {}, &CommandEntry::name), "keep the command list in byte order");
static_assert(std::ranges::is_sorted(kAgentRequestEntries, {}, &CommandEntry::name), "keep the command list in byte order");
static_assert(std::ranges::is_sorted(kImportEntries, {}, &CommandEntry::name), "keep the command list in byte order");
static_assert(std::ranges::is_sorted(kAccountEntries, {}, &CommandEntry::name), "keep the command list in byte order");
static_assert(std::ranges::is_sorted(kSyncEntries, {}, &CommandEntry::name), "keep the command list in byte order");
static_assert(std::ranges::is_sorted(kLinkEntries, {}, &CommandEntry::name), "keep the command list in byte order");
static_assert(std::ranges::is_sorted(kShareEntries, {}, &CommandEntry::name), "keep the command list in byte order");

}  // namespace

// The tables have static storage, so this span and the ones below stay valid for the whole run and
// callers may keep them without copying.
std::span<const CommandEntry> core_command_bodies() { return kEntries; }
std::span<const CommandEntry> ai_command_bodies() { return kAiEntries; }
std::span<const CommandEntry> calendar_command_bodies() { return kCalendarEntries; }
std::span<const CommandEntry> export_command_bodies() { return kExportEntries; }
std::span<const CommandEntry> bridge_command_bodies() { return kBridgeEntries; }
std::span<const CommandEntry> agent_request_command_bodies() { return kAgentRequestEntries; }
std::span<const CommandEntry> import_command_bodies() { return kImportEntries; }
std::span<const CommandEntry> account_command_bodies() { return kAccountEntries; }
std::span<const CommandEntry> sync_command_bodies() { return kSyncEntries; }
std::span<const CommandEntry> link_command_bodies() { return kLinkEntries; }
std::span<const CommandEntry> share_invite_command_bodies() { return kShareInviteEntries; }
std::span<const CommandEntry> share_command_bodies() { return kShareEntries; }
std::span<const CommandEntry> live_command_bodies() { return kLiveEntries; }

}  // namespace orvane::commands
