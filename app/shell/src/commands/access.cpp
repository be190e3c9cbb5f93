/*
 * Decides which window may call which command or window function. The table is built once from the
 * command table plus a few event and window keys, and check_access then looks up the key and tries
 * its grants. What has no matching grant is refused.
 */
#include "orvane/shell/commands/access.hpp"

#include <fnmatch.h>

#include "orvane/shell/commands/commands.hpp"

namespace orvane::shell {
namespace {

// Appends to the key's list, creating it even for an empty window set; such a key is refused just
// like an unknown one.
void grant(AccessTable& table, std::string_view key, WindowSet windows) {
    auto& grants = table.allowed[std::string(key)];
    for (Window w : kWindowsInGrantOrder)
        if (windows.contains(w)) grants.push_back(Grant{PageOrigin::local, std::string(window_label(w))});
}

AccessTable build_access_table() {
    AccessTable table;
    for (const auto& c : command_table()) grant(table, c.name, c.windows);
    using enum Window;
    grant(table, kEventListen, main | quick_add | link_request);
    grant(table, kEventUnlisten, main | quick_add | link_request);
    grant(table, kWindowStartDragging, main | quick_add);
    grant(table, kWindowSetSize, quick_add | link_request);
    grant(table, kWindowHide, only(quick_add));
    grant(table, kWindowToggleMaximize, only(main));
    grant(table, kWindowMinimize, only(main));
    return table;
}

}  // namespace

const AccessTable& access_table() {
    static const AccessTable table = build_access_table();
    return table;
}

std::optional<std::string> check_access(const AccessTable& table, std::string_view key,
                                        std::string_view window_label, PageOrigin origin) {
    if (auto it = table.allowed.find(std::string(key)); it != table.allowed.end()) {
        // fnmatch needs a terminated string, which a string_view doesn't promise, hence the copy.
        std::string label(window_label);
        for (const Grant& g : it->second)
            if (g.origin == origin && fnmatch(g.window_pattern.c_str(), label.c_str(), 0) == 0)
                return std::nullopt;
    }
    // An unknown key, a wrong window and a wrong origin all get this same text.
    return "Command " + std::string(key) + " not allowed by ACL";
}

}  // namespace orvane::shell
