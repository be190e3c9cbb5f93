#include <gio/gio.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "orvane/platform/desktop_watch.hpp"

namespace orvane::platform {

namespace {

std::string take_error(GError* error) {
    std::string text = error && error->message ? error->message : "unknown error";
    if (error) g_error_free(error);
    return text;
}

struct LockCallback {
    std::function<void()> on_lock;
};

void on_logind_lock(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*,
                    gpointer data) {
    auto* cb = static_cast<LockCallback*>(data);
    if (cb->on_lock) cb->on_lock();
}

void on_screensaver_active(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                           GVariant* parameters, gpointer data) {
    gboolean active = FALSE;
    if (g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)"))) g_variant_get(parameters, "(b)", &active);
    auto* cb = static_cast<LockCallback*>(data);
    if (active && cb->on_lock) cb->on_lock();
}

class DbusSessionLockSource final : public SessionLockSource {
public:
    DbusSessionLockSource() : context_(g_main_context_new()), loop_(g_main_loop_new(context_, FALSE)) {}
    ~DbusSessionLockSource() override {
        for (auto& [conn, id] : subscriptions_) {
            g_dbus_connection_signal_unsubscribe(conn, id);
            g_object_unref(conn);
        }
        g_main_loop_unref(loop_);
        g_main_context_unref(context_);
    }

    base::Result<void, std::string> subscribe(std::function<void()> on_lock) override {
        callback_.on_lock = std::move(on_lock);
        // Signals are delivered on the context that is the thread's default
        // while subscribing: the one run_loop runs.
        g_main_context_push_thread_default(context_);
        auto done = subscribe_here();
        g_main_context_pop_thread_default(context_);
        return done;
    }

    void run_loop() override {
        {
            std::lock_guard lock(mutex_);
            if (stopped_) return;
        }
        g_main_context_push_thread_default(context_);
        g_main_loop_run(loop_);
        g_main_context_pop_thread_default(context_);
    }

    void stop() override {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        // Queued on the loop's context, so a loop that is only about to run
        // still ends.
        g_main_context_invoke(context_, [](gpointer loop) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
        }, loop_);
    }

private:
    base::Result<void, std::string> subscribe_here() {
        std::string why;
        GError* error = nullptr;
        if (GDBusConnection* system = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error)) {
            if (auto path = this_session_path(system, why)) {
                guint id = g_dbus_connection_signal_subscribe(system, "org.freedesktop.login1",
                                                              "org.freedesktop.login1.Session", "Lock",
                                                              path->c_str(), nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                                              on_logind_lock, &callback_, nullptr);
                subscriptions_.emplace_back(system, id);
                return {};
            }
            g_object_unref(system);
        } else {
            why = "system bus: " + take_error(error);
        }
        // No login manager session: the screen saver says when it locks.
        error = nullptr;
        GDBusConnection* session = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        if (!session) return std::unexpected(why + "; session bus: " + take_error(error));
        for (const char* iface : {"org.freedesktop.ScreenSaver", "org.gnome.ScreenSaver"}) {
            guint id = g_dbus_connection_signal_subscribe(session, nullptr, iface, "ActiveChanged", nullptr, nullptr,
                                                          G_DBUS_SIGNAL_FLAGS_NONE, on_screensaver_active,
                                                          &callback_, nullptr);
            subscriptions_.emplace_back(G_DBUS_CONNECTION(g_object_ref(session)), id);
        }
        g_object_unref(session);
        return {};
    }

    // This process's login session, by its id or else by the process.
    std::optional<std::string> this_session_path(GDBusConnection* bus, std::string& why) {
        GError* error = nullptr;
        GVariant* reply = nullptr;
        const char* id = std::getenv("XDG_SESSION_ID");
        if (id && *id)
            reply = g_dbus_connection_call_sync(bus, "org.freedesktop.login1", "/org/freedesktop/login1",
                                                "org.freedesktop.login1.Manager", "GetSession",
                                                g_variant_new("(s)", id), G_VARIANT_TYPE("(o)"),
                                                G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &error);
        else
            reply = g_dbus_connection_call_sync(bus, "org.freedesktop.login1", "/org/freedesktop/login1",
                                                "org.freedesktop.login1.Manager", "GetSessionByPID",
                                                g_variant_new("(u)", guint32(::getpid())), G_VARIANT_TYPE("(o)"),
                                                G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &error);
        if (!reply) {
            why = "login manager: " + take_error(error);
            return std::nullopt;
        }
        const gchar* path = nullptr;
        g_variant_get(reply, "(&o)", &path);
        std::string out = path ? path : "";
        g_variant_unref(reply);
        return out;
    }

    GMainContext* context_;
    GMainLoop* loop_;
    std::mutex mutex_;
    bool stopped_ = false;
    LockCallback callback_;
    std::vector<std::pair<GDBusConnection*, guint>> subscriptions_;
};

constexpr const char* kNotificationSchema = "org.gnome.desktop.notifications";

struct FocusState {
    GSettings* settings = nullptr;
    std::function<void(bool)> on_change;
};

void on_banners_changed(GSettings* settings, const gchar*, gpointer data) {
    auto* state = static_cast<FocusState*>(data);
    // Banners off is do-not-disturb.
    if (state->on_change) state->on_change(!g_settings_get_boolean(settings, "show-banners"));
}

class GSettingsFocusSource final : public FocusSource {
public:
    GSettingsFocusSource() : context_(g_main_context_new()), loop_(g_main_loop_new(context_, FALSE)) {
        thread_ = std::thread([this] {
            g_main_context_push_thread_default(context_);
            g_main_loop_run(loop_);
            if (state_ && state_->settings) g_object_unref(state_->settings);
            g_main_context_pop_thread_default(context_);
        });
    }
    ~GSettingsFocusSource() override {
        g_main_context_invoke(context_, [](gpointer loop) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
        }, loop_);
        thread_.join();
        g_main_loop_unref(loop_);
        g_main_context_unref(context_);
    }

    base::Result<Outcome, std::string> follow(std::function<void(bool)> on_change) override {
        GSettingsSchemaSource* source = g_settings_schema_source_get_default();
        GSettingsSchema* schema =
            source ? g_settings_schema_source_lookup(source, kNotificationSchema, TRUE) : nullptr;
        if (!schema) return Outcome::not_supported;
        const bool has_key = g_settings_schema_has_key(schema, "show-banners");
        g_settings_schema_unref(schema);
        if (!has_key) return Outcome::not_supported;
        if (state_) return Outcome::watching;
        // Change signals arrive on the context where the settings object is
        // made: the source's own thread.
        auto state = std::make_unique<FocusState>();
        state->on_change = std::move(on_change);
        struct Job {
            FocusState* state;
            std::promise<void> made;
        } job{state.get(), {}};
        auto made = job.made.get_future();
        g_main_context_invoke(
            context_,
            [](gpointer data) -> gboolean {
                auto* j = static_cast<Job*>(data);
                j->state->settings = g_settings_new(kNotificationSchema);
                g_signal_connect(j->state->settings, "changed::show-banners", G_CALLBACK(on_banners_changed),
                                 j->state);
                on_banners_changed(j->state->settings, "show-banners", j->state);
                j->made.set_value();
                return G_SOURCE_REMOVE;
            },
            &job);
        made.wait();
        state_ = std::move(state);
        return Outcome::watching;
    }

private:
    GMainContext* context_;
    GMainLoop* loop_;
    std::thread thread_;
    std::unique_ptr<FocusState> state_;
};

}  // namespace

std::unique_ptr<SessionLockSource> make_dbus_session_lock_source() { return std::make_unique<DbusSessionLockSource>(); }
std::unique_ptr<FocusSource> make_gsettings_focus_source() { return std::make_unique<GSettingsFocusSource>(); }

}  // namespace orvane::platform
