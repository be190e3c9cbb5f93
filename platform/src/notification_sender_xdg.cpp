/*
 * Puts the app's icon into the user's icon theme and checks that a notification server answers on
 * the session bus. `register_sender` copies the icon to the path that `remove_icon` deletes;
 * `introduce` uses only the bus and depends on neither.
 */
#include <gio/gio.h>

#include <cstdlib>

#include "orvane/base/files.hpp"
#include "orvane/platform/notification_sender.hpp"

namespace orvane::platform {

namespace fs = std::filesystem;

namespace {
constexpr int kIntroduceTimeoutMs = 3000;
}  // namespace

XdgNotificationSender::XdgNotificationSender(fs::path data_home) : data_home_(std::move(data_home)) {}

XdgNotificationSender XdgNotificationSender::for_this_user() {
    fs::path data;
    // A relative XDG_DATA_HOME is passed over like an unset or empty one, and HOME is tried next.
    // With neither, the path stays empty.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x && fs::path(x).is_absolute()) data = x;
    else if (const char* h = std::getenv("HOME"); h && *h) data = fs::path(h) / ".local" / "share";
    return XdgNotificationSender(std::move(data));
}

fs::path XdgNotificationSender::icon_path() const {
    return data_home_ / "icons" / "hicolor" / "128x128" / "apps" / "com.orvane.todo.png";
}

std::expected<void, std::string> XdgNotificationSender::register_sender(const fs::path& icon) {
    if (data_home_.empty()) return std::unexpected(std::string("no data folder for the icon theme"));
    // The source is read whole before anything is written, so an unreadable icon leaves an
    // installed one as it was.
    auto bytes = base::read_file(icon);
    if (!bytes) return std::unexpected("the icon could not be read: " + bytes.error().message);
    base::AtomicWriteOptions options;
    options.mode = 0644;
    options.create_folders = true;
    auto written = base::write_file_atomically(icon_path(), *bytes, options);
    if (!written) return std::unexpected(written.error().message);
    return {};
}

std::expected<void, std::string> XdgNotificationSender::remove_icon() {
    // With no data folder there is nowhere `register_sender` could have put an icon, so this
    // counts as success, while that method fails in the same case.
    if (data_home_.empty()) return {};
    std::error_code ec;
    // A missing file is no error here, so a second removal succeeds too.
    fs::remove(icon_path(), ec);
    if (ec) return std::unexpected("the icon could not be removed: " + ec.message());
    return {};
}

// The call's flags allow auto-start, so the bus may launch a server for it. The reply's contents
// are dropped: only its arrival counts.
std::expected<void, std::string> XdgNotificationSender::introduce() {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        std::string why = "session bus: " + std::string(error ? error->message : "unknown error");
        if (error) g_error_free(error);
        return std::unexpected(why);
    }
    // Bounded, so a quit at start never waits long for a server being started.
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                                  "org.freedesktop.Notifications", "GetServerInformation", nullptr,
                                                  G_VARIANT_TYPE("(ssss)"), G_DBUS_CALL_FLAGS_NONE, kIntroduceTimeoutMs,
                                                  nullptr, &error);
    g_object_unref(bus);
    if (!reply) {
        std::string why = "no notification server answered: " + std::string(error ? error->message : "unknown error");
        if (error) g_error_free(error);
        return std::unexpected(why);
    }
    g_variant_unref(reply);
    return {};
}

}  // namespace orvane::platform
