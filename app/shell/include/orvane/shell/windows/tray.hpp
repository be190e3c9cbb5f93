// The tray's texts and menu: what it shows, in which order, under which ids.
// The icon itself is the GTK host's. Pure; any thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvane/platform/window_host.hpp"
#include "orvane/shell/windows/launch_options.hpp"

namespace orvane::shell {

struct TrayLabels {
    std::string open;
    std::string quick_capture;
    std::vector<std::pair<AppAction, std::string>> actions;
    std::string quit;
    std::string tooltip;
};

// Formats one message id in the interface language; nothing when it has
// no text.
using MessageLookup = std::function<std::optional<std::string>(std::string_view id)>;

TrayLabels tray_labels(const MessageLookup& lookup);

inline constexpr std::string_view kTrayIconId = "main";

// "open" first: on this desktop any click opens the menu, so opening the
// window has to be one choice away.
// An entry with an empty id is a separator.
std::vector<platform::TrayMenuEntry> tray_menu_items(const TrayLabels& labels);

}  // namespace orvane::shell
