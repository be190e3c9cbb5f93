// Which window's page may call which command: the access table built from
// the command table plus the seven window and event operations pages use,
// and the check every call passes before the lock gate. Pure; any thread.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::shell {

// Local: a page served from the program's own assets; remote: anything else.
enum class PageOrigin { local, remote };

struct Grant {
    PageOrigin origin = PageOrigin::local;
    std::string window_pattern;  // a glob over the calling window's label
    friend bool operator==(const Grant&, const Grant&) = default;
};

struct AccessTable {
    std::map<std::string, std::vector<Grant>> allowed;  // command key -> grants in order
};

// Keys of the window and event operations a page may ask for.
inline constexpr std::string_view kEventListen = "plugin:event|listen";
inline constexpr std::string_view kEventUnlisten = "plugin:event|unlisten";
inline constexpr std::string_view kWindowStartDragging = "plugin:window|start_dragging";
inline constexpr std::string_view kWindowSetSize = "plugin:window|set_size";
inline constexpr std::string_view kWindowHide = "plugin:window|hide";
inline constexpr std::string_view kWindowToggleMaximize = "plugin:window|internal_toggle_maximize";
inline constexpr std::string_view kWindowMinimize = "plugin:window|minimize";

const AccessTable& access_table();

// Nothing when the call may go on, else the text the page's call fails with.
std::optional<std::string> check_access(const AccessTable& table, std::string_view key,
                                        std::string_view window_label, PageOrigin origin);

}  // namespace orvane::shell
