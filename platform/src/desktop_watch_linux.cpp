/*
 * Watches the desktop for two things: session locks, over D-Bus, and do-not-disturb, through
 * GSettings. Both sources own a private GMainContext and loop, and signals arrive on the context
 * that was the thread's default when the subscription was made. The lock source borrows its
 * caller's thread, which subscribes first and then runs the loop; the focus source starts a thread
 * of its own and makes its settings object there. Lock messages from both buses meet in one
 * LockSignals, which merges them before calling the handler.
 */
#include <gio/gio.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "orvane/platform/desktop_watch.hpp"

namespace orvane::platform {

namespace {

// Takes over the error and frees it, so the text is copied out first.
std::string take_error(GError* error) {
    std::string text = error && error->message ? error->message : "unknown error";
    if (error) g_error_free(error);
    return text;
}

// The desktop says a lock in up to three ways at once (logind's Lock, the
// session's LockedHint, the screen saver's ActiveChanged), in any order:
// they make one lock, until something says the session unlocked or, for a
// desktop that never says so, a while has passed.
class LockSignals {
public:
    void set_handler(std::function<void()> on_lock) { on_lock_ = std::move(on_lock); }
    void locked() {
        const auto now = std::chrono::steady_clock::now();
        // After a report at 0 s, a message at 3 s is taken for the same lock and one at 12 s is
        // reported again. reported_at_ moves only with a report, so repeated messages don't
        // stretch the ten seconds.
        if (reported_ && now - reported_at_ < kSameLock) return;
        reported_ = true;
        reported_at_ = now;
        if (on_lock_) on_lock_();
    }
    // Lets a lock that soon follows an unlock through, even within the ten seconds.
    void unlocked() { reported_ = false; }
    // LockedHint counts when it turns true, not when it is said again.
    void locked_hint(bool hint) {
        // For the hints true, true, false, true, the first and the last call locked; the third
        // clears the earlier report, so the last one is reported as well.
        const bool was = hint_;
        hint_ = hint;
        if (hint && !was) locked();
        if (!hint) unlocked();
    }
    // Sets the starting point without a report: a session already locked when the watch begins is
    // no new lock.
    void seed_locked_hint(bool hint) { hint_ = hint; }

private:
    static constexpr std::chrono::seconds kSameLock{10};
    std::function<void()> on_lock_;
    bool reported_ = false;
    std::chrono::steady_clock::time_point reported_at_{};
    // Kept apart from reported_, which the other lock messages change too.
    bool hint_ = false;
};

void on_logind_lock(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* signal, GVariant*,
                    gpointer data) {
    auto* signals = static_cast<LockSignals*>(data);
    // Just Lock and Unlock are subscribed to this callback, so the other branch is an Unlock.
    if (std::string_view(signal) == "Lock") signals->locked();
    else signals->unlocked();
}

void on_session_properties(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                           GVariant* parameters, gpointer data) {
    // The three parts are the interface, the changed properties and the invalidated names. The
    // check has to come before child 1 is read as the changed properties.
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sa{sv}as)"))) return;
    GVariant* changed = g_variant_get_child_value(parameters, 1);
    gboolean hint = FALSE;
    // The lookup fails when LockedHint isn't among the changes, and then the state stays as it
    // was.
    if (g_variant_lookup(changed, "LockedHint", "b", &hint)) static_cast<LockSignals*>(data)->locked_hint(hint);
    g_variant_unref(changed);
}

void on_screensaver_active(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                           GVariant* parameters, gpointer data) {
    gboolean active = FALSE;
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)"))) return;
    g_variant_get(parameters, "(b)", &active);
    auto* signals = static_cast<LockSignals*>(data);
    if (active) signals->locked();
    else signals->unlocked();
}

class DbusSessionLockSource final : public SessionLockSource {
public:
    // context_ is declared before loop_ and so is made first, as the loop needs it.
    DbusSessionLockSource() : context_(g_main_context_new()), loop_(g_main_loop_new(context_, FALSE)) {}
    ~DbusSessionLockSource() override {
        // The subscriptions carry a pointer to signals_, so they have to end before the members
        // do.
        unsubscribe();
        g_main_loop_unref(loop_);
        g_main_context_unref(context_);
    }

    base::Result<void, std::string> subscribe(std::function<void()> on_lock) override {
        // Must be over before run_loop starts on another thread: making a context the thread's
        // default acquires it, and one thread at a time can own it.
        signals_.set_handler(std::move(on_lock));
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
            // Catches a stop that came before the loop. The mutex is released before the loop
            // runs, or stop would block on it.
            if (stopped_) return;
        }
        g_main_context_push_thread_default(context_);
        g_main_loop_run(loop_);
        g_main_context_pop_thread_default(context_);
    }

    void stop() override {
        std::lock_guard lock(mutex_);
        // The flag covers a run_loop not yet begun, the queued quit one already past the flag
        // check. A direct quit at that moment would be lost, because g_main_loop_run marks the
        // loop as running again.
        stopped_ = true;
        // Queued on the loop's context, so a loop that is only about to run
        // still ends.
        g_main_context_invoke(context_, [](gpointer loop) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
        }, loop_);
    }

private:
    void unsubscribe() {
        // Each pair holds the reference that follow took, so the connection still exists when its
        // subscription is ended.
        for (auto& [conn, id] : subscriptions_) {
            g_dbus_connection_signal_unsubscribe(conn, id);
            g_object_unref(conn);
        }
        subscriptions_.clear();
    }

    void follow(GDBusConnection* bus, const char* sender, const char* iface, const char* member, const char* path,
                const char* arg0, GDBusSignalCallback callback) {
        // A null sender, path or arg0 matches anything. arg0 is compared with the signal's first
        // argument, which for PropertiesChanged is the interface name.
        guint id = g_dbus_connection_signal_subscribe(bus, sender, iface, member, path, arg0, G_DBUS_SIGNAL_FLAGS_NONE,
                                                      callback, &signals_, nullptr);
        subscriptions_.emplace_back(G_DBUS_CONNECTION(g_object_ref(bus)), id);
    }

    // Both buses are followed whichever has a lock to tell: GNOME and Plasma
    // lock through their own shields, which set the session's LockedHint and
    // say ActiveChanged, while logind's Lock comes from lock-session.
    base::Result<void, std::string> subscribe_here() {
        // A repeated subscribe starts afresh, or each signal would be delivered twice.
        unsubscribe();
        std::string why;
        GError* error = nullptr;
        // Failing here isn't final: the reason is kept in why, and the session bus is still tried.
        if (GDBusConnection* system = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error)) {
            if (auto path = this_session_path(system, why)) {
                for (const char* member : {"Lock", "Unlock"})
                    follow(system, "org.freedesktop.login1", "org.freedesktop.login1.Session", member, path->c_str(),
                           nullptr, on_logind_lock);
                follow(system, "org.freedesktop.login1", "org.freedesktop.DBus.Properties", "PropertiesChanged",
                       path->c_str(), "org.freedesktop.login1.Session", on_session_properties);
                // Without the seed, a first message that merely repeats a true hint would pass for
                // a new lock.
                signals_.seed_locked_hint(locked_hint_now(system, *path));
            }
            g_object_unref(system);
        } else {
            why = "system bus: " + take_error(error);
        }
        // take_error freed the error but left this pointer dangling, and GLib wants it null before
        // the next call.
        error = nullptr;
        GDBusConnection* session = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        if (!session) {
            const std::string session_why = "session bus: " + take_error(error);
            // An error only when nothing at all is followed; why is filled by then, as the system
            // bus gave no subscription.
            if (subscriptions_.empty()) return std::unexpected(why + "; " + session_why);
            return {};
        }
        for (const char* iface : {"org.freedesktop.ScreenSaver", "org.gnome.ScreenSaver"})
            follow(session, nullptr, iface, "ActiveChanged", nullptr, nullptr, on_screensaver_active);
        g_object_unref(session);
        return {};
    }

    // The hint as it is now, so that only its turning true counts; false
    // when it cannot be read.
    static bool locked_hint_now(GDBusConnection* bus, const std::string& path) {
        // Blocks for up to 2 seconds. Asking for "(v)" turns a reply of another shape into a
        // failure, so the unpacking below can rely on it.
        GVariant* reply = g_dbus_connection_call_sync(
            bus, "org.freedesktop.login1", path.c_str(), "org.freedesktop.DBus.Properties", "Get",
            g_variant_new("(ss)", "org.freedesktop.login1.Session", "LockedHint"), G_VARIANT_TYPE("(v)"),
            G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
        if (!reply) return false;
        GVariant* value = nullptr;
        g_variant_get(reply, "(v)", &value);
        // "(v)" says nothing about the type inside, so that is checked before it is read as a
        // boolean.
        const bool hint = value && g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value);
        if (value) g_variant_unref(value);
        g_variant_unref(reply);
        return hint;
    }

    // This process's login session, by its id or else by the process.
    std::optional<std::string> this_session_path(GDBusConnection* bus, std::string& why) {
        GError* error = nullptr;
        GVariant* reply = nullptr;
        const char* id = std::getenv("XDG_SESSION_ID");
        // An id names the session directly; when it is unset or empty, logind is asked for the
        // session of this pid.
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
        // "&o" lends a pointer into reply, so the path is copied before reply is released.
        g_variant_get(reply, "(&o)", &path);
        std::string out = path ? path : "";
        g_variant_unref(reply);
        return out;
    }

    GMainContext* context_;
    GMainLoop* loop_;
    std::mutex mutex_;
    bool stopped_ = false;
    LockSignals signals_;
    std::vector<std::pair<GDBusConnection*, guint>> subscriptions_;
};

constexpr const char* kNotificationSchema = "org.gnome.desktop.notifications";

struct FocusState {
    GSettings* settings = nullptr;
    std::function<void(bool)> on_change;
};

// Runs on the source's thread, for the changed signal and once directly from follow. show-banners
// at false gives on_change(true).
void on_banners_changed(GSettings* settings, const gchar*, gpointer data) {
    auto* state = static_cast<FocusState*>(data);
    // Banners off is do-not-disturb.
    if (state->on_change) state->on_change(!g_settings_get_boolean(settings, "show-banners"));
}

class GSettingsFocusSource final : public FocusSource {
public:
    GSettingsFocusSource() : context_(g_main_context_new()), loop_(g_main_loop_new(context_, FALSE)) {
        // Started in the constructor's body, when the members the thread reads, state_ among them,
        // already exist.
        thread_ = std::thread([this] {
            g_main_context_push_thread_default(context_);
            g_main_loop_run(loop_);
            // Released on the thread that made it, after the loop has ended and while its context
            // is still the default.
            if (state_ && state_->settings) g_object_unref(state_->settings);
            g_main_context_pop_thread_default(context_);
        });
    }
    ~GSettingsFocusSource() override {
        // The quit is queued because the thread may not have reached g_main_loop_run yet. The join
        // has to come before the loop and context are released, as the thread uses both to its
        // end.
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
        // g_settings_new aborts the program when the schema isn't installed, and so does reading a
        // key it lacks, so both are looked up first.
        if (!schema) return Outcome::not_supported;
        const bool has_key = g_settings_schema_has_key(schema, "show-banners");
        g_settings_schema_unref(schema);
        if (!has_key) return Outcome::not_supported;
        // The first handler stays in place; a later one isn't taken.
        if (state_) return Outcome::watching;
        // Change signals arrive on the context where the settings object is
        // made: the source's own thread.
        auto state = std::make_unique<FocusState>();
        state->on_change = std::move(on_change);
        // Lies on this stack but is used by the source's thread, so follow must not return before
        // made is set.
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
                // Tells the present state before follow returns, so on_change must not wait for
                // the thread that called follow.
                on_banners_changed(j->state->settings, "show-banners", j->state);
                j->made.set_value();
                return G_SOURCE_REMOVE;
            },
            &job);
        made.wait();
        // Moving the unique_ptr leaves the FocusState at its address, so the pointer given to the
        // signal handler stays valid.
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
