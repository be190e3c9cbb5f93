// The channel's task without a server: a backend that is not https never
// opens a socket, and what is posted to it afterwards is dropped.
#include <gtest/gtest.h>

#include <thread>

#include "orvane/sync/realtime/live_channel.hpp"
#include "orvane/testing/captured_logs.hpp"

namespace orvane::sync::live {
namespace {

struct CountingHost : LiveHost {
    std::atomic<int> asked{0};
    bool stopped_for_erase() override { return false; }
    // Counts the call and answers true, so a count of 0 at the end means the channel never asked,
    // not that it was told no.
    bool sync_active() override { return ++asked, true; }
    bool linking_with_record() override { return false; }
    std::expected<LiveCredentials, std::string> valid_access_token() override { return std::unexpected("signed_out"); }
    std::optional<std::string> signed_in_user_id() override { return std::nullopt; }
    std::set<std::string> wanted_live_topics(const std::string& u) override { return live_topic_set(u, {}); }
    std::atomic<bool> connected{false};
    void connection_changed(bool now) override { connected = now; }
};

struct NoSink : RealtimeSink {
    void wake(SyncWake) override {}
};

TEST(LiveChannel, AnotherSchemeNeverOpensASocket) {
    CountingHost host;
    NoSink sink;
    orvane::testing::CapturedLogs logs;
    // The host, sink and logs are declared before the channel, so they are destroyed after it.
    LiveChannel channel({"http://db.example.org", "key", ""}, host, sink, logs.logger());
    channel.start();
    // The log line is written some time after start() returns, so the test looks every 10 ms for
    // at most 2 s.
    for (int i = 0; i < 200 && logs.sink->size() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(logs.sink->size(), 1u);
    EXPECT_EQ(logs.sink->lines()[0].message, "live: no Realtime for this server");
    // The line just checked shows that the channel has given up. Posting 1000 messages and waking
    // it now must neither connect nor make it ask the host anything.
    for (int i = 0; i < 1000; ++i) channel.post(message::Link{});
    channel.wakeup();
    EXPECT_FALSE(host.connected);
    EXPECT_EQ(host.asked, 0);
}

}  // namespace
}  // namespace orvane::sync::live
