#include "orvane/platform/notifier.hpp"

#include <gio/gio.h>
#include <libnotify/notify.h>

#include <memory>
#include <mutex>

#include "desktop_spawn.hpp"

namespace orvane::platform {
namespace {

constexpr const char* kNotificationSchema = "org.gnome.desktop.notifications";

struct GObjectUnref {
    void operator()(gpointer p) const { g_object_unref(p); }
};
struct SchemaUnref {
    void operator()(GSettingsSchema* s) const { g_settings_schema_unref(s); }
};
struct ErrorFree {
    void operator()(GError* e) const { g_error_free(e); }
};

bool libnotify_ready() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = notify_init("Orvane"); });
    return ready;
}

}  // namespace

bool LinuxNotifier::service_answers() {
    if (!libnotify_ready()) return false;
    // Each call asks the server again: one may start or stop at any time.
    char *name = nullptr, *vendor = nullptr, *version = nullptr, *spec = nullptr;
    const bool answered = notify_get_server_info(&name, &vendor, &version, &spec) != FALSE;
    g_free(name);
    g_free(vendor);
    g_free(version);
    g_free(spec);
    return answered;
}

std::optional<bool> LinuxNotifier::notifications_allowed() {
    // GNOME's switch for banners; desktops without that schema give no answer.
    // A missing schema must be found out first: GSettings aborts on one.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source) return std::nullopt;
    std::unique_ptr<GSettingsSchema, SchemaUnref> schema(
        g_settings_schema_source_lookup(source, kNotificationSchema, TRUE));
    if (!schema || !g_settings_schema_has_key(schema.get(), "show-banners")) return std::nullopt;
    std::unique_ptr<GSettings, GObjectUnref> settings(g_settings_new(kNotificationSchema));
    return g_settings_get_boolean(settings.get(), "show-banners") != FALSE;
}

std::optional<std::string> LinuxNotifier::show(std::string_view title, std::string_view body) {
    if (!libnotify_ready()) return std::string("the notification library could not start");
    std::unique_ptr<NotifyNotification, GObjectUnref> n(
        notify_notification_new(std::string(title).c_str(), std::string(body).c_str(), "com.orvane.todo"));
    GError* raw = nullptr;
    if (notify_notification_show(n.get(), &raw)) return std::nullopt;
    std::unique_ptr<GError, ErrorFree> error(raw);
    return error ? std::string(error->message) : std::string("no notification server answered");
}

std::optional<std::string> LinuxNotifier::open_settings() {
    auto status = detail::run_tool({"gnome-control-center", "notifications"});
    if (!status) return std::string("the notification settings could not be opened");
    if (*status != 0) return "the notification settings failed with status " + std::to_string(*status);
    return std::nullopt;
}

}  // namespace orvane::platform
