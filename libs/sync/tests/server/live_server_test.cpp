// The realtime channel against a running orvane-server: two computers of one
// account hear each other's broadcasts, a join the server refuses is logged
// and the socket stays up, and the channel rejoins after the server restarts.
// Run by live_server_test.py, which starts the server, signs accounts up and
// restarts the server when asked; skipped without it. Waits are bounds on
// the server's answers, never measured.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>

#include "orvane/sync/backend.hpp"
#include "orvane/sync/realtime/live_channel.hpp"
#include "orvane/testing/captured_logs.hpp"
#include "test_driver.hpp"

namespace orvane::sync::live {
namespace {

using namespace std::chrono_literals;

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

struct Host : LiveHost {
    std::string user = env("ORVANE_TEST_ACCOUNT_USER");
    std::string token = env("ORVANE_TEST_ACCOUNT_TOKEN");
    std::set<std::string> extra;
    bool stopped_for_erase() override { return false; }
    bool sync_active() override { return true; }
    std::atomic<bool> linking{false};
    bool linking_with_record() override { return linking; }
    std::expected<LiveCredentials, std::string> valid_access_token() override {
        return LiveCredentials{user, base::SecretString::copy_of(token)};
    }
    std::optional<std::string> signed_in_user_id() override { return user; }
    std::set<std::string> wanted_live_topics(const std::string& u) override {
        auto topics = live_topic_set(u, {});
        topics.insert(extra.begin(), extra.end());
        return topics;
    }
    // As the channel last told: a connection has joined its topics.
    std::atomic<bool> connected{false};
    void connection_changed(bool now) override { connected = now; }
};

struct Sink : RealtimeSink {
    std::mutex mutex;
    std::condition_variable changed;
    int user_changes = 0;
    int link_requests = 0;
    void wake(SyncWake r) override {
        std::lock_guard lock(mutex);
        if (r == SyncWake::UserChanged) ++user_changes;
        if (r == SyncWake::LinkRequest) ++link_requests;
        changed.notify_all();
    }
    int count() {
        std::lock_guard lock(mutex);
        return user_changes;
    }
};

struct Computer {
    Host host;
    Sink sink;
    testing::CapturedLogs logs;
    LiveChannel channel;
    explicit Computer(LiveTimings t = fast())
        : channel(settings(), host, sink, logs.logger(), t) {}
    static LiveSettings settings() {
        auto b = BackendSettings::from_environment();
        return {b.base_url, b.anon_key, b.extra_ca};
    }
    static LiveTimings fast() {
        LiveTimings t;
        t.first_delay = 100ms;
        t.longest_delay = 400ms;
        t.check = 200ms;
        return t;
    }
    bool logged(std::string_view message, std::string_view reason = {}) const {
        for (const auto& line : logs.sink->lines()) {
            if (line.message == message && (reason.empty() || line.field("reason") == reason)) return true;
        }
        return false;
    }
};

template <class Pred>
bool eventually(Pred pred) {
    for (int i = 0; i < 300; ++i) {
        if (pred()) return true;
        std::this_thread::sleep_for(100ms);
    }
    return pred();
}

// `from` posts until `to` hears one more change than before: the other
// socket's join may still be on its way when the first post goes out.
bool heard(Computer& from, Computer& to) {
    const int before = to.sink.count();
    for (int i = 0; i < 60; ++i) {
        from.channel.post(message::Changed{"orvane-user:" + from.host.user});
        std::unique_lock lock(to.sink.mutex);
        if (to.sink.changed.wait_for(lock, 500ms, [&] { return to.sink.user_changes > before; })) return true;
    }
    return false;
}

class LiveServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (env("ORVANE_TEST_ACCOUNT_TOKEN").empty()) GTEST_SKIP() << "needs live_server_test.py";
    }
};

TEST_F(LiveServer, ABroadcastReachesTheOtherComputerAndNotItsSender) {
    Computer a, b;
    a.channel.start();
    b.channel.start();
    ASSERT_TRUE(eventually([&] { return a.host.connected && b.host.connected; }));
    ASSERT_TRUE(heard(a, b));
    EXPECT_TRUE(a.logged("live: connected"));
    // The server does not echo a sender's broadcast back to it.
    EXPECT_EQ(a.sink.count(), 0);
    // A topic that is not joined carries nothing.
    a.channel.post(message::Changed{"orvane-stream:not-joined"});
    EXPECT_TRUE(heard(b, a));
}

TEST_F(LiveServer, ARefusedJoinIsLoggedAndTheSocketStaysUp) {
    Computer a, b;
    a.host.extra = {"orvane-user:" + env("ORVANE_TEST_OTHER_USER")};
    a.channel.start();
    b.channel.start();
    ASSERT_TRUE(eventually([&] { return a.logged("live: a channel was refused"); }));
    EXPECT_TRUE(a.logged("live: a channel was refused", "Unauthorized: you may not join this topic"));
    ASSERT_TRUE(heard(b, a));
    EXPECT_TRUE(a.host.connected);
}

TEST_F(LiveServer, AnExpiredTokenIsRefused) {
    Computer a;
    a.host.token = env("ORVANE_TEST_EXPIRED_TOKEN");
    a.channel.start();
    ASSERT_TRUE(eventually([&] { return a.logged("live: a channel was refused"); }));
    EXPECT_TRUE(a.logged("live: a channel was refused", "the access token has expired"));
}

TEST_F(LiveServer, TheChannelRejoinsAfterTheServerRestarts) {
    Computer a, b;
    a.channel.start();
    b.channel.start();
    ASSERT_TRUE(eventually([&] { return a.host.connected && b.host.connected; }));
    ASSERT_TRUE(heard(a, b));

    ASSERT_TRUE(testing::ask_driver("restart"));
    ASSERT_TRUE(eventually([&] { return a.logged("live: the socket is down"); }));
    EXPECT_TRUE(heard(a, b));
    EXPECT_TRUE(heard(b, a));
}

// A computer that is linking says so as soon as it is connected, so the
// account's other computers look for its request at once.
TEST_F(LiveServer, ALinkingComputerAnnouncesItselfOnConnecting) {
    Computer listening;
    listening.channel.start();
    ASSERT_TRUE(eventually([&] { return listening.host.connected.load(); }));
    // The other socket's join may still be on its way: connect until it hears.
    bool heard_link = false;
    for (int i = 0; i < 20 && !heard_link; ++i) {
        Computer linking;
        linking.host.linking = true;
        linking.channel.start();
        ASSERT_TRUE(eventually([&] { return linking.host.connected.load(); }));
        std::unique_lock lock(listening.sink.mutex);
        heard_link = listening.sink.changed.wait_for(lock, 1s, [&] { return listening.sink.link_requests > 0; });
    }
    EXPECT_TRUE(heard_link);
}

// A computer whose sync is not running yet.
struct Idle : Host {
    std::atomic<bool> active{false};
    bool sync_active() override { return active; }
};

TEST_F(LiveServer, NoSocketWhileSyncIsInactiveAndAWakeupStartsOne) {
    Idle host;
    Sink sink;
    testing::CapturedLogs logs;
    LiveTimings t = Computer::fast();
    t.idle_wait = 10min;  // only the wakeup can end the idle wait here
    LiveChannel channel(Computer::settings(), host, sink, logs.logger(), t);
    channel.start();
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(host.connected);
    host.active = true;
    channel.wakeup();
    EXPECT_TRUE(eventually([&] { return host.connected.load(); }));
}

// The first cycle of a start pushes before the status it publishes starts the
// socket: its notice waits for the socket, and the other computer hears it.
TEST_F(LiveServer, ANoticePostedBeforeSyncRunsGoesOutOnceTheSocketIsUp) {
    Computer other;
    other.channel.start();
    ASSERT_TRUE(eventually([&] { return other.host.connected.load(); }));
    Idle host;
    Sink sink;
    testing::CapturedLogs logs;
    LiveTimings t = Computer::fast();
    t.idle_wait = 10min;
    LiveChannel channel(Computer::settings(), host, sink, logs.logger(), t);
    channel.start();
    std::this_thread::sleep_for(300ms);
    const int before = other.sink.count();
    channel.post(message::Changed{"orvane-user:" + host.user});
    host.active = true;
    channel.wakeup();
    EXPECT_TRUE(eventually([&] { return other.sink.count() > before; })) << "the notice was dropped";
}

}  // namespace
}  // namespace orvane::sync::live
