/*
 * Shows, replaces and closes desktop notifications over D-Bus and passes clicks on their actions
 * to a handler. Outgoing calls go through `call_server`, which blocks its caller up to a time
 * limit and tells an unreachable server from one that answered with an error. Clicks arrive on a
 * Listener's own thread, started by the first `listen` with a handler and stopped when the
 * notifier is destroyed. The id returned for a notice links the two directions: it replaces or
 * closes the notice, and a click carries it.
 */
#include "orvane/platform/notifier.hpp"

#include <gio/gio.h>

#include <memory>
#include <mutex>
#include <thread>

#include "desktop_spawn.hpp"

namespace orvane::platform {
namespace {

constexpr const char* kNotificationSchema = "org.gnome.desktop.notifications";
constexpr const char* kServerName = "org.freedesktop.Notifications";
constexpr const char* kServerPath = "/org/freedesktop/Notifications";
constexpr int kCallTimeoutMs = 5000;

struct GObjectUnref {
    void operator()(gpointer p) const { g_object_unref(p); }
};
struct SchemaUnref {
    void operator()(GSettingsSchema* s) const { g_settings_schema_unref(s); }
};
struct ErrorFree {
    void operator()(GError* e) const { g_error_free(e); }
};

// Whether a failed call never reached a notification server: none on the
// bus, or the bus itself gone. Any other failure is the server's own answer.
bool unreached(const GError* e) {
    // A call that runs past its time limit ends in this domain, as G_IO_ERROR_TIMED_OUT.
    if (e->domain == G_IO_ERROR) return true;
    if (e->domain != G_DBUS_ERROR) return false;
    switch (e->code) {
        case G_DBUS_ERROR_SERVICE_UNKNOWN:
        case G_DBUS_ERROR_NAME_HAS_NO_OWNER:
        case G_DBUS_ERROR_NO_REPLY:
        case G_DBUS_ERROR_TIMEOUT:
        case G_DBUS_ERROR_TIMED_OUT:
        case G_DBUS_ERROR_DISCONNECTED:
        case G_DBUS_ERROR_NO_SERVER:
        case G_DBUS_ERROR_NO_NETWORK:
        case G_DBUS_ERROR_IO_ERROR:
        case G_DBUS_ERROR_LIMITS_EXCEEDED:
        case G_DBUS_ERROR_NO_MEMORY:
        case G_DBUS_ERROR_SPAWN_EXEC_FAILED:
        case G_DBUS_ERROR_SPAWN_FORK_FAILED:
        case G_DBUS_ERROR_SPAWN_CHILD_EXITED:
        case G_DBUS_ERROR_SPAWN_CHILD_SIGNALED:
        case G_DBUS_ERROR_SPAWN_FAILED:
        case G_DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND:
        case G_DBUS_ERROR_SPAWN_SERVICE_INVALID:
        case G_DBUS_ERROR_SPAWN_FILE_INVALID:
        case G_DBUS_ERROR_SPAWN_NO_MEMORY: return true;
        // G_DBUS_ERROR_INVALID_ARGS, for one, lands here and counts as an answer.
        default: return false;
    }
}

struct VariantUnref {
    void operator()(GVariant* v) const { g_variant_unref(v); }
};
using Variant = std::unique_ptr<GVariant, VariantUnref>;

struct CallFailure {
    std::string message;
    bool answered = false;  // the server itself answered with the error
};

// Every call asks the server by its well-known name, so a server restarted
// since the last call is reached too. `args` is consumed.
base::Result<Variant, CallFailure> call_server(const char* method, GVariant* args, const GVariantType* reply) {
    // Takes over the floating reference, so `args` is freed on the early return without a bus as
    // well.
    Variant owned(g_variant_ref_sink(args));
    GError* raw = nullptr;
    std::unique_ptr<GDBusConnection, GObjectUnref> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &raw));
    if (!bus) {
        std::unique_ptr<GError, ErrorFree> error(raw);
        return std::unexpected(CallFailure{error ? std::string(error->message) : std::string("no session bus")});
    }
    // A null `reply` type accepts an answer of any shape. Otherwise a mismatch becomes an error,
    // so `show_notice` can unpack its answer without checking it.
    Variant answer(g_dbus_connection_call_sync(bus.get(), kServerName, kServerPath, kServerName, method, owned.get(),
                                               reply, G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &raw));
    if (answer) return answer;
    std::unique_ptr<GError, ErrorFree> error(raw);
    if (!error) return std::unexpected(CallFailure{"no notification server answered"});
    return std::unexpected(CallFailure{error->message, !unreached(error.get())});
}

}  // namespace

// The signal's subscription lives on this thread's own context, so the
// handler is called whether or not anyone runs the default main loop.
struct LinuxNotifier::Listener {
    std::mutex mutex;
    NoticeActionHandler handler;
    GMainContext* context = g_main_context_new();
    GMainLoop* loop = g_main_loop_new(context, FALSE);
    std::thread thread;

    static void on_signal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* params,
                          gpointer self) {
        // g_variant_get needs a matching type, so a signal of another shape is dropped first.
        if (!g_variant_is_of_type(params, G_VARIANT_TYPE("(us)"))) return;
        guint32 id = 0;
        const gchar* key = nullptr;
        g_variant_get(params, "(u&s)", &id, &key);
        auto* l = static_cast<Listener*>(self);
        NoticeActionHandler handler;
        {
            std::lock_guard lock(l->mutex);
            // Copied under the lock and called outside it, so a handler may call `listen` without
            // a deadlock. A handler that has just been replaced can still be finishing a call.
            handler = l->handler;
        }
        if (handler) handler(id, key ? key : "");
    }

    void run() {
        // Has to come before the subscription: GDBus delivers a signal to the context that was the
        // thread's default when it was subscribed.
        g_main_context_push_thread_default(context);
        std::unique_ptr<GDBusConnection, GObjectUnref> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
        guint subscription = 0;
        // Only the server's own signals count: another program could send one too.
        if (bus)
            subscription = g_dbus_connection_signal_subscribe(bus.get(), kServerName, kServerName, "ActionInvoked",
                                                              kServerPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                                              on_signal, this, nullptr);
        // Runs even without a subscription, since the destructor ends the thread through this
        // loop.
        g_main_loop_run(loop);
        if (subscription) g_dbus_connection_signal_unsubscribe(bus.get(), subscription);
        g_main_context_pop_thread_default(context);
    }

    ~Listener() {
        // The quit is queued on the context rather than called directly: if the thread has not
        // reached g_main_loop_run yet, a direct quit would be lost and the join would never
        // return.
        g_main_context_invoke(
            context, [](gpointer l) -> gboolean {
                g_main_loop_quit(static_cast<GMainLoop*>(l));
                return G_SOURCE_REMOVE;
            },
            loop);
        // The join comes before the unrefs because `run` uses the loop and the context until it
        // ends.
        if (thread.joinable()) thread.join();
        g_main_loop_unref(loop);
        g_main_context_unref(context);
    }
};

// Returns an error text, or null on success. The first notice passes id 0 and opens a new one; if
// the server answers 42, the next call passes 42 and takes its place. A failed call leaves the
// stored id as it was.
std::optional<std::string> Notifier::show_app_notice(std::string_view text) {
    // Held across the call, so two notices at once still leave one.
    std::lock_guard lock(app_notice_mutex_);
    Notice notice{.title = std::string(text), .replaces = app_notice_};
    // The key `default` stands for a click on the notice itself, so it needs no label.
    notice.actions.emplace_back("default", "");
    auto shown = show_notice(notice);
    if (!shown) return std::move(shown.error());
    app_notice_ = *shown;
    return std::nullopt;
}

std::uint32_t Notifier::app_notice_id() const {
    std::lock_guard lock(app_notice_mutex_);
    return app_notice_;
}

LinuxNotifier::LinuxNotifier() = default;
LinuxNotifier::~LinuxNotifier() = default;

// The thread starts with the first real handler. An empty one given later silences clicks but
// leaves the thread running.
void LinuxNotifier::listen(NoticeActionHandler handler) {
    if (!listener_) {
        if (!handler) return;
        listener_ = std::make_unique<Listener>();
        listener_->handler = std::move(handler);
        listener_->thread = std::thread([l = listener_.get()] { l->run(); });
        return;
    }
    std::lock_guard lock(listener_->mutex);
    listener_->handler = std::move(handler);
}

bool LinuxNotifier::service_answers() {
    // Each call asks the server again: one may start or stop at any time.
    return call_server("GetServerInformation", g_variant_new("()"), G_VARIANT_TYPE("(ssss)")).has_value();
}

std::optional<bool> LinuxNotifier::notifications_allowed() {
    // GNOME's switch for banners; desktops without that schema give no answer.
    // A missing schema must be found out first: GSettings aborts on one.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source) return std::nullopt;
    std::unique_ptr<GSettingsSchema, SchemaUnref> schema(
        g_settings_schema_source_lookup(source, kNotificationSchema, TRUE));
    // The key is looked up too, since reading one that the schema lacks also aborts.
    if (!schema || !g_settings_schema_has_key(schema.get(), "show-banners")) return std::nullopt;
    std::unique_ptr<GSettings, GObjectUnref> settings(g_settings_new(kNotificationSchema));
    return g_settings_get_boolean(settings.get(), "show-banners") != FALSE;
}

// Passes 0 as the id to replace, so it opens a new notice each time and drops the id it gets.
std::optional<std::string> LinuxNotifier::show(std::string_view title, std::string_view body) {
    if (auto shown = notify(title, body, 0); !shown) return std::move(shown.error());
    return std::nullopt;
}

base::Result<std::uint32_t, std::string> LinuxNotifier::notify(std::string_view title, std::string_view body,
                                                                std::uint32_t replaces) {
    return show_notice({.title = std::string(title), .body = std::string(body), .replaces = replaces});
}

base::Result<std::uint32_t, std::string> LinuxNotifier::show_notice(const Notice& notice) {
    GVariantBuilder actions, hints;
    g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
    // The protocol wants one flat list with keys and labels in turn: the pairs (default, empty)
    // and (open, Open) go out as four strings in that order.
    for (const auto& [key, label] : notice.actions) {
        g_variant_builder_add(&actions, "s", key.c_str());
        g_variant_builder_add(&actions, "s", label.c_str());
    }
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "urgency", g_variant_new_byte(guchar(notice.urgency)));
    if (notice.silent) g_variant_builder_add(&hints, "{sv}", "suppress-sound", g_variant_new_boolean(TRUE));
    g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string("com.orvane.todo"));
    // g_variant_new ends both builders and takes their contents, so neither needs clearing. The
    // last argument, -1, leaves the display time to the server.
    auto answer = call_server("Notify",
                              g_variant_new("(susssasa{sv}i)", "Orvane", guint32(notice.replaces), "com.orvane.todo",
                                            notice.title.c_str(), notice.body.c_str(), &actions, &hints, gint32(-1)),
                              G_VARIANT_TYPE("(u)"));
    if (!answer) return std::unexpected(std::move(answer.error().message));
    guint32 id = 0;
    g_variant_get(answer->get(), "(u)", &id);
    return std::uint32_t(id);
}

std::optional<std::string> LinuxNotifier::close(std::uint32_t id) {
    // 0 stands for no notice, so there is nothing to send.
    if (!id) return std::nullopt;
    auto answer = call_server("CloseNotification", g_variant_new("(u)", guint32(id)), nullptr);
    // The server answers an id it no longer shows with an error.
    if (answer || answer.error().answered) return std::nullopt;
    // Reached only when no server was found to answer; the caller gets the reason as text.
    return std::move(answer.error().message);
}

std::optional<std::string> LinuxNotifier::desktop_session() {
    std::unique_ptr<GDBusConnection, GObjectUnref> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    if (!bus) return std::nullopt;
    // The text belongs to the connection, so it is copied before `bus` is released. It identifies
    // the bus rather than this client, so a restarted bus gives another one.
    const gchar* guid = g_dbus_connection_get_guid(bus.get());
    if (!guid) return std::nullopt;
    return std::string(guid);
}

std::optional<std::string> LinuxNotifier::open_settings() {
    auto status = detail::run_tool({"gnome-control-center", "notifications"});
    // No status at all and a failing one give different texts: a status of 3 ends in `failed with
    // status 3`.
    if (!status) return std::string("the notification settings could not be opened");
    if (*status != 0) return "the notification settings failed with status " + std::to_string(*status);
    return std::nullopt;
}

}  // namespace orvane::platform
