/*
 * Checks the arguments of the agent-connection commands against fixed tables before a body does
 * its work. decode_bridge_args finds the command's rules by name and tries each in turn with the
 * JSON reader for its kind, stopping at the first refusal. The values read are dropped, so a body
 * reads them again from the same JSON.
 */
#include "bridge_args.hpp"

#include <array>
#include <cstdint>
#include <utility>

#include "orvane/base/json/reader.hpp"
#include "orvane/ipc/command_args.hpp"

namespace orvane::commands::detail {

namespace {

namespace json = base::json;
using enum BridgeArg;

// Optional in each table that has it, because a user without an unlock method has no passcode to
// send; the verifier decides later whether one is needed.
constexpr BridgeArgRule kPasscode{"passcode", text, false};

// The order of rules in a table is the order of refusals, so moving a rule changes which error the
// page sees first.
constexpr std::array kSwitch{BridgeArgRule{"enabled", flag, true}, kPasscode};
constexpr std::array kCreate{BridgeArgRule{"id", text, true}, BridgeArgRule{"name", text, true},
                             BridgeArgRule{"permissions", texts, false}, BridgeArgRule{"lists", texts, false},
                             kPasscode};
constexpr std::array kIdAndPasscode{BridgeArgRule{"id", text, true}, kPasscode};
constexpr std::array kPermissions{BridgeArgRule{"id", text, true}, BridgeArgRule{"permissions", texts, true},
                                  kPasscode};
// Unlike the permissions above, the lists may be absent or null here and still pass, so the body
// must handle both.
constexpr std::array kLists{BridgeArgRule{"id", text, true}, BridgeArgRule{"lists", texts, false}, kPasscode};
constexpr std::array kId{BridgeArgRule{"id", text, true}};
constexpr std::array kActivity{BridgeArgRule{"clientId", text, false}, BridgeArgRule{"before", whole, false},
                               BridgeArgRule{"limit", count, false}};
constexpr std::array kUndo{BridgeArgRule{"ids", whole_list, true}};
constexpr std::array kBatch{BridgeArgRule{"batchId", text, true}};
constexpr std::array kRegister{BridgeArgRule{"id", text, true}, BridgeArgRule{"tool", text, true},
                               BridgeArgRule{"apps", texts, false}, BridgeArgRule{"rules", flag, false}};

// Holds views alone: the names are literals and the rules are arrays of static lifetime, so a
// returned span stays valid.
struct Table {
    std::string_view command;
    std::span<const BridgeArgRule> rules;
};

// A command with arguments needs a row here; without one its arguments pass unchecked.
const std::array kTables{
    Table{"bridge_set_enabled", kSwitch},
    Table{"bridge_set_http_enabled", kSwitch},
    Table{"bridge_create_client", kCreate},
    Table{"bridge_show_http_key", kIdAndPasscode},
    Table{"bridge_set_permissions", kPermissions},
    Table{"bridge_set_lists", kLists},
    Table{"bridge_resume_client", kIdAndPasscode},
    Table{"bridge_revoke_client", kId},
    Table{"bridge_deny_confirmation", kId},
    Table{"bridge_approve_confirmation", kIdAndPasscode},
    Table{"bridge_list_activity", kActivity},
    Table{"bridge_undo_activity", kUndo},
    Table{"bridge_undo_batch", kBatch},
    Table{"bridge_register_tool", kRegister},
};

// Runs the reader for its error alone. A required key must be present, while an optional one is
// read just when it is there and not null.
template <class F>
ipc::Outcome<void> check(const ipc::CommandArgs& args, const BridgeArgRule& rule, F&& read) {
    if (rule.required) {
        if (auto got = args.required(rule.key, read); !got) return std::unexpected(std::move(got).error());
    } else if (auto got = args.optional(rule.key, read); !got) {
        return std::unexpected(std::move(got).error());
    }
    return {};
}

ipc::Outcome<void> check(const ipc::CommandArgs& args, const BridgeArgRule& rule) {
    switch (rule.kind) {
        case text: return check(args, rule, json::read_string);
        case flag: return check(args, rule, json::read_bool);
        case texts: return check(args, rule, ipc::read_texts);
        case whole: return check(args, rule, json::read_int<std::int64_t>);
        // The 32-bit unsigned reader sets the range, so -1 is refused here although the 64-bit
        // kind above takes it.
        case count: return check(args, rule, json::read_int<std::uint32_t>);
        case whole_list:
            return check(args, rule, [](json::Reader& r) { return json::read_list(r, json::read_int<std::int64_t>); });
    }
    return {};
}

}  // namespace

std::span<const BridgeArgRule> bridge_arg_rules(std::string_view command) {
    for (const auto& t : kTables)
        if (t.command == command) return t.rules;
    // An empty span makes the decoding loop do nothing, which counts as success.
    return {};
}

// For bridge_set_permissions with a numeric id and no permissions, the id rule fails first, so the
// answer names id and the absent permissions go unreported.
ipc::Outcome<void> decode_bridge_args(std::string_view command, const nlohmann::json& message) {
    const ipc::CommandArgs args(command, message);
    for (const auto& rule : bridge_arg_rules(command))
        if (auto ok = check(args, rule); !ok) return ok;
    return {};
}

}  // namespace orvane::commands::detail
