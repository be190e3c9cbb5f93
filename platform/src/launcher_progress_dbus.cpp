/*
 * Broadcasts a progress value for the app's launcher icon as a D-Bus signal on the session bus.
 * Both public calls end in `send`, which keeps no state and waits for no reply; without a session
 * bus it does nothing.
 */
#include <gio/gio.h>

#include "orvane/platform/launcher_progress.hpp"

namespace orvane::platform {
namespace {

constexpr const char* kAppUri = "application://com.orvane.todo.desktop";

class LauncherEntryProgress final : public LauncherProgress {
public:
    void show(std::optional<double> fraction) override {
        // Docks draw no moving bar; an unknown share shows as an empty one.
        send(true, fraction.value_or(0.0));
    }
    void clear() override { send(false, 0.0); }

private:
    static void send(bool visible, double progress) {
        // GLib shares one session connection within the process; this takes a reference to it,
        // dropped at the end.
        GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        if (!bus) return;
        GVariantBuilder properties;
        g_variant_builder_init(&properties, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&properties, "{sv}", "progress", g_variant_new_double(progress));
        g_variant_builder_add(&properties, "{sv}", "progress-visible", g_variant_new_boolean(visible));
        g_dbus_connection_emit_signal(bus, nullptr, "/com/orvane/todo/launcher", "com.canonical.Unity.LauncherEntry",
                                      "Update", g_variant_new("(sa{sv})", kAppUri, &properties), nullptr);
        // Emitting only queues the message; the flush waits until it is written, so an update just
        // before exit is not lost in the queue.
        g_dbus_connection_flush_sync(bus, nullptr, nullptr);
        g_object_unref(bus);
    }
};

}  // namespace

std::unique_ptr<LauncherProgress> make_launcher_entry_progress() { return std::make_unique<LauncherEntryProgress>(); }

}  // namespace orvane::platform
