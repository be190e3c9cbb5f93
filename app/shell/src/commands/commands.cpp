/*
 * Turns the entries of command_list.def into a constant table and finds commands in it by name.
 * The spelling and order of the names are checked while compiling, because find_command does a
 * binary search that would miss entries in an unsorted table.
 */
#include "orvane/shell/commands/commands.hpp"

#include <algorithm>
#include <array>

namespace orvane::shell {
namespace {

// The two overloads let an entry give either a single window or a set of windows in the same
// column.
constexpr WindowSet to_set(Window w) { return only(w); }
constexpr WindowSet to_set(WindowSet s) { return s; }

constexpr Window main = Window::main;
constexpr Window quick_add = Window::quick_add;
constexpr Window link_request = Window::link_request;
constexpr Window welcome = Window::welcome;

constexpr std::array kCommands = {
#define ORVANE_COMMAND(name, library, windows, locked, runs) \
    CommandInfo{#name, #library, to_set(windows), WhileLocked::locked, Runs::runs},
#include "command_list.def"
#undef ORVANE_COMMAND
};

// A name has 8 to 29 characters, all lowercase letters or underscores, so a digit or a hyphen
// stops the build. The strict comparison with the previous name also refuses duplicates.
constexpr bool names_are_well_formed() {
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        auto n = kCommands[i].name;
        if (n.size() < 8 || n.size() > 29) return false;
        for (char c : n)
            if (!((c >= 'a' && c <= 'z') || c == '_')) return false;
        if (i > 0 && !(kCommands[i - 1].name < n)) return false;  // sorted and unique
    }
    return true;
}

static_assert(kCommands.size() == kCommandCount);
static_assert(names_are_well_formed(), "command_list.def must stay sorted, unique and snake_case");

}  // namespace

std::string_view window_label(Window w) {
    switch (w) {
        case Window::main: return "main";
        case Window::quick_add: return "quick-add";
        case Window::link_request: return "link-request";
        case Window::welcome: return "welcome";
    }
    return {};
}

std::span<const CommandInfo> command_table() { return kCommands; }

const CommandInfo* find_command(std::string_view name) {
    auto it = std::lower_bound(kCommands.begin(), kCommands.end(), name,
                               [](const CommandInfo& c, std::string_view n) { return c.name < n; });
    // lower_bound gives the first name that is not less than the wanted one, which may be a
    // different command, hence the equality test.
    return it != kCommands.end() && it->name == name ? &*it : nullptr;
}

}  // namespace orvane::shell
