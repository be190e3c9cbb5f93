#include "orvane/platform/notifier.hpp"

#include "desktop_spawn.hpp"

namespace orvane::platform {

std::optional<bool> LinuxNotifier::notifications_allowed() {
    // GNOME's switch for banners; other desktops give no answer.
    auto status = detail::run_tool({"gsettings", "get", "org.gnome.desktop.notifications", "show-banners"});
    if (!status || *status != 0) return std::nullopt;
    return true;
}

std::optional<std::string> LinuxNotifier::show(std::string_view title, std::string_view body) {
    auto status = detail::run_tool({"notify-send", "--app-name=Orvane", "--", std::string(title), std::string(body)});
    if (!status) return std::string("notify-send could not be started");
    if (*status != 0) return "notify-send failed with status " + std::to_string(*status);
    return std::nullopt;
}

std::optional<std::string> LinuxNotifier::open_settings() {
    auto status = detail::run_tool({"gnome-control-center", "notifications"});
    if (!status) return std::string("the notification settings could not be opened");
    if (*status != 0) return "the notification settings failed with status " + std::to_string(*status);
    return std::nullopt;
}

}  // namespace orvane::platform
