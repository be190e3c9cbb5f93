// The session's idle hint read from a stand-in login manager: a D-Bus peer
// in this process that answers as logind does, so the names, types and the
// time's unit are those of the real service.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

#include "orvane/platform/session_idle.hpp"

namespace orvane::platform {
namespace {

using namespace std::chrono;

// on_connection picks the interfaces by position, the manager as interfaces[0] and the session as
// interfaces[1], so their order here must hold. GDBus answers only for members declared in this
// text and replies to others with an error by itself.
constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.login1.Manager">
    <method name="GetSession"><arg type="s" direction="in"/><arg type="o" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.login1.Session">
    <property name="IdleHint" type="b" access="read"/>
    <property name="IdleSinceHint" type="t" access="read"/>
  </interface>
</node>)";

// One session "c7", also reachable as "auto".
class FakeLogind {
public:
    // GDBus delivers a server's signals and the calls on registered objects to the context that
    // was the thread default when they were set up. The server is therefore made with context_
    // pushed, and thread_ then runs that same context, so the test thread can wait in idle_since()
    // while the answers come from the other one.
    FakeLogind() : context_(g_main_context_new()), loop_(g_main_loop_new(context_, FALSE)) {
        info_ = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
        g_main_context_push_thread_default(context_);
        gchar* guid = g_dbus_generate_guid();
        server_ = g_dbus_server_new_sync("unix:tmpdir=/tmp", G_DBUS_SERVER_FLAGS_NONE, guid, nullptr, nullptr, nullptr);
        g_free(guid);
        g_signal_connect(server_, "new-connection", G_CALLBACK(on_connection), this);
        g_dbus_server_start(server_);
        g_main_context_pop_thread_default(context_);
        thread_ = std::thread([this] {
            g_main_context_push_thread_default(context_);
            g_main_loop_run(loop_);
            g_main_context_pop_thread_default(context_);
        });
    }
    ~FakeLogind() {
        // The quit runs as a source on the loop's own thread. Called directly, it could come
        // before g_main_loop_run has started, which would then mark the loop as running and leave
        // join() waiting for good.
        g_main_context_invoke(context_, [](gpointer loop) -> gboolean {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
        }, loop_);
        // After the join no callback can be running, so connections_ and info_ are released below
        // without a lock.
        thread_.join();
        g_dbus_server_stop(server_);
        for (auto* c : connections_) g_object_unref(c);
        g_object_unref(server_);
        g_dbus_node_info_unref(info_);
        g_main_loop_unref(loop_);
        g_main_context_unref(context_);
    }
    std::string address() const { return g_dbus_server_get_client_address(server_); }
    void set(bool idle, std::uint64_t since_us) {
        std::lock_guard lock(mutex_);
        idle_ = idle;
        since_us_ = since_us;
    }
    std::set<std::string> paths_read() {
        std::lock_guard lock(mutex_);
        return paths_;
    }

private:
    static gboolean on_connection(GDBusServer*, GDBusConnection* connection, gpointer data) {
        auto* self = static_cast<FakeLogind*>(data);
        // The server keeps no reference of its own to an accepted connection; without this one it
        // would go away once the handler returned. The destructor gives it back.
        self->connections_.push_back(G_DBUS_CONNECTION(g_object_ref(connection)));
        static const GDBusInterfaceVTable manager{on_call, nullptr, nullptr, {}};
        static const GDBusInterfaceVTable session{nullptr, on_get, nullptr, {}};
        g_dbus_connection_register_object(connection, "/org/freedesktop/login1", self->info_->interfaces[0], &manager,
                                          self, nullptr, nullptr);
        // Both paths get the same values from on_get; only the path it records tells a lookup by
        // id from the use of auto.
        for (const char* path : {"/org/freedesktop/login1/session/c7", "/org/freedesktop/login1/session/auto"})
            g_dbus_connection_register_object(connection, path, self->info_->interfaces[1], &session, self, nullptr,
                                              nullptr);
        return TRUE;
    }
    static void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                        GDBusMethodInvocation* invocation, gpointer) {
        const gchar* id = nullptr;
        g_variant_get(parameters, "(&s)", &id);
        // c7 is the one id that resolves; another, such as c99, gets a D-Bus error whose message
        // the error test looks for.
        if (std::string_view(id) == "c7")
            g_dbus_method_invocation_return_value(invocation,
                                                  g_variant_new("(o)", "/org/freedesktop/login1/session/c7"));
        else
            g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.login1.NoSuchSession",
                                                       "No session with this id");
    }
    static GVariant* on_get(GDBusConnection*, const gchar*, const gchar* path, const gchar*, const gchar* name,
                            GError**, gpointer data) {
        auto* self = static_cast<FakeLogind*>(data);
        // Runs on thread_ while the test thread may be in set() or paths_read(), hence the lock.
        // The interface declares two properties, so a name other than IdleHint is IdleSinceHint.
        std::lock_guard lock(self->mutex_);
        self->paths_.insert(path);
        if (std::string_view(name) == "IdleHint") return g_variant_new_boolean(self->idle_);
        return g_variant_new_uint64(self->since_us_);
    }

    GMainContext* context_;
    GMainLoop* loop_;
    GDBusNodeInfo* info_ = nullptr;
    GDBusServer* server_ = nullptr;
    std::vector<GDBusConnection*> connections_;
    std::thread thread_;
    std::mutex mutex_;
    bool idle_ = false;
    std::uint64_t since_us_ = 0;
    std::set<std::string> paths_;
};

TEST(SessionIdle, ReadsTheHintAndItsTimeOfThisSession) {
    FakeLogind logind;
    auto source = make_logind_idle_source("c7", logind.address());
    auto in_use = source->idle_since();
    ASSERT_TRUE(in_use) << in_use.error();
    EXPECT_FALSE(*in_use);

    // Microseconds since the epoch: 1'760'000'000 s and 123'456 µs. The tail would be lost if the
    // time passed through seconds or milliseconds.
    logind.set(true, 1'760'000'000'123'456);
    auto idle = source->idle_since();
    ASSERT_TRUE(idle && *idle);
    EXPECT_EQ(duration_cast<microseconds>((*idle)->time_since_epoch()).count(), 1'760'000'000'123'456);

    // Idle with no time says nothing of how long.
    logind.set(true, 0);
    EXPECT_EQ(source->idle_since(), std::nullopt);
    // Three reads leave one path in the set: the source used the one GetSession returned and never
    // touched auto.
    EXPECT_EQ(logind.paths_read(), std::set<std::string>{"/org/freedesktop/login1/session/c7"});
}

TEST(SessionIdle, WithoutAnIdTheLoginManagerFindsTheSession) {
    FakeLogind logind;
    // 1'000'000 µs is one second after the epoch, the time point compared below.
    logind.set(true, 1'000'000);
    auto idle = make_logind_idle_source(std::nullopt, logind.address())->idle_since();
    ASSERT_TRUE(idle && *idle);
    EXPECT_EQ(**idle, system_clock::time_point(seconds(1)));
    EXPECT_EQ(logind.paths_read(), std::set<std::string>{"/org/freedesktop/login1/session/auto"});
}

// The text's prefix tells where it failed: c99 reaches the manager, which refuses it, while the
// socket path that does not exist fails at the connection, before a session is asked for.
TEST(SessionIdle, AnUnknownSessionOrNoLoginManagerIsAnErrorText) {
    FakeLogind logind;
    auto unknown = make_logind_idle_source("c99", logind.address())->idle_since();
    ASSERT_FALSE(unknown);
    EXPECT_TRUE(unknown.error().starts_with("login manager: ")) << unknown.error();
    EXPECT_NE(unknown.error().find("No session with this id"), std::string::npos) << unknown.error();

    auto gone = make_logind_idle_source("c7", "unix:path=/nonexistent/orvane-bus")->idle_since();
    ASSERT_FALSE(gone);
    EXPECT_TRUE(gone.error().starts_with("system bus: ")) << gone.error();
}

}  // namespace
}  // namespace orvane::platform
