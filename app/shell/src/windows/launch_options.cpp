/*
 * Interprets command-line arguments and action identifiers. One table translates between AppAction
 * values and their names, and the parsers build on it. Normal starts go through
 * parse_launch_options, while the stdio mode has a stricter parser of its own.
 */
#include "orvane/shell/windows/launch_options.hpp"

#include <algorithm>
#include <array>

#include "orvane/base/join_address.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::shell {
namespace {

constexpr std::array<std::pair<AppAction, std::string_view>, 4> kActions = {{
    {AppAction::new_task, "new-task"},
    {AppAction::new_list, "new-list"},
    {AppAction::capture_thoughts, "capture-thoughts"},
    {AppAction::today, "today"},
}};

}  // namespace

// An action absent from the table gives an empty name, so a new enumerator needs a row in
// kActions.
std::string_view action_name(AppAction a) {
    for (auto& [action, name] : kActions)
        if (action == a) return name;
    return {};
}

std::optional<AppAction> action_from_name(std::string_view name) {
    for (auto& [action, n] : kActions)
        if (n == name) return action;
    return std::nullopt;
}

// "action:today" gives today. A missing prefix or an unknown name gives no action.
std::optional<AppAction> parse_app_action(std::string_view item_id) {
    constexpr std::string_view prefix = "action:";
    if (!item_id.starts_with(prefix)) return std::nullopt;
    return action_from_name(item_id.substr(prefix.size()));
}

// Accepts both "--action today" and "--action=today". An unknown name doesn't end the search:
// "--action=x --action=today" still gives today. A bare "--action" in last place ends it with no
// result.
std::optional<AppAction> find_action(std::span<const std::string> args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> value;
        if (arg == "--action") {
            if (i + 1 >= args.size()) return std::nullopt;
            value = args[++i];
        } else if (arg.starts_with("--action=")) {
            // 9 is the length of "--action=".
            value = arg.substr(9);
        }
        if (value)
            if (auto action = action_from_name(*value)) return action;
    }
    return std::nullopt;
}

// The first matching argument wins. One with the link scheme is returned unchanged, while a join
// address is rewritten to the link scheme followed by "join/" and whatever came after the address.
std::optional<std::string> find_link(std::span<const std::string> args) {
    for (const auto& arg : args) {
        if (arg.starts_with(kLinkScheme)) return arg;
        if (arg.starts_with(base::join_address()))
            return std::string(kLinkScheme) + "join/" + arg.substr(base::join_address().size());
    }
    return std::nullopt;
}

LaunchOptions parse_launch_options(std::span<const std::string> args) {
    LaunchOptions o;
    o.in_tray = std::find(args.begin(), args.end(), "--in-tray") != args.end();
    o.action = find_action(args);
    o.pending_link = find_link(args);
    return o;
}

bool asks_for_help(std::span<const std::string> args) {
    return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
}

// The result has three cases: empty when "--mcp-stdio" is absent, a mode without a client when the
// flag is there but the rest is unacceptable, and a mode with a client otherwise. Callers must
// tell the first two apart.
std::optional<StdioMode> parse_stdio_arguments(std::span<const std::string> args) {
    if (std::find(args.begin(), args.end(), "--mcp-stdio") == args.end()) return std::nullopt;
    StdioMode mode;
    for (const auto& a : args)
        if (!base::is_valid_utf8(a)) return mode;
    // Exactly three arguments are accepted, with the client pair before or after the flag;
    // anything extra leaves the client unset.
    if (args.size() != 3) return mode;
    std::string_view id;
    if (args[0] == "--client" && args[2] == "--mcp-stdio") id = args[1];
    else if (args[0] == "--mcp-stdio" && args[1] == "--client") id = args[2];
    else return mode;
    // The id must be 1 to 64 characters from a-z, 0-9, "_" and "-". So "my_app-1" passes and
    // "My-App" does not.
    bool ok = !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
    if (ok) mode.client = std::string(id);
    return mode;
}

}  // namespace orvane::shell
