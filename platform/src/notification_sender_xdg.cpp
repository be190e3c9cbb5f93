#include <libnotify/notify.h>

#include <cstdlib>

#include "orvane/base/files.hpp"
#include "orvane/platform/notification_sender.hpp"

namespace orvane::platform {

namespace fs = std::filesystem;

XdgNotificationSender::XdgNotificationSender(fs::path data_home) : data_home_(std::move(data_home)) {}

XdgNotificationSender XdgNotificationSender::for_this_user() {
    fs::path data;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x && fs::path(x).is_absolute()) data = x;
    else if (const char* h = std::getenv("HOME"); h && *h) data = fs::path(h) / ".local" / "share";
    return XdgNotificationSender(std::move(data));
}

fs::path XdgNotificationSender::icon_path() const {
    return data_home_ / "icons" / "hicolor" / "128x128" / "apps" / "com.orvane.todo.png";
}

std::expected<void, std::string> XdgNotificationSender::register_sender(const fs::path& icon) {
    if (data_home_.empty()) return std::unexpected(std::string("no data folder for the icon theme"));
    auto bytes = base::read_file(icon);
    if (!bytes) return std::unexpected("the icon could not be read: " + bytes.error().message);
    base::AtomicWriteOptions options;
    options.mode = 0644;
    options.create_folders = true;
    auto written = base::write_file_atomically(icon_path(), *bytes, options);
    if (!written) return std::unexpected(written.error().message);
    return {};
}

std::expected<void, std::string> XdgNotificationSender::introduce() {
    if (!notify_is_initted() && !notify_init("Orvane")) return std::unexpected(std::string("libnotify could not start"));
    char* name = nullptr;
    if (!notify_get_server_info(&name, nullptr, nullptr, nullptr)) {
        return std::unexpected(std::string("no notification server answered"));
    }
    g_free(name);
    return {};
}

}  // namespace orvane::platform
