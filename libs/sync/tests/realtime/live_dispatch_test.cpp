// Incoming realtime events and what they wake, with a hand-moved clock and
// trailing runs the test fires itself.
#include <gtest/gtest.h>

#include "orvane/sync/realtime/live_dispatch.hpp"
#include "orvane/testing/captured_logs.hpp"

namespace orvane::sync::live {
namespace {

using namespace std::chrono_literals;

struct Recorder : RealtimeSink {
    std::vector<std::string> seen;
    void wake(SyncWake r) override {
        // Indexed by the value of SyncWake, so the names must stay in the order of its
        // enumerators.
        static const char* names[] = {"user", "stream", "link", "step", "share"};
        seen.push_back(names[static_cast<int>(r)]);
    }
    void link_step_signal() override { seen.push_back("signal"); }
    void member_activity(const event::Activity& a) override { seen.push_back("activity:" + a.user_id); }
};

struct Fixture {
    Recorder sink;
    testing::CapturedLogs logs;
    MonoClock::time_point now{};
    struct Later {
        MonoClock::time_point at;
        std::function<void()> run;
    };
    std::vector<Later> later;
    // Declared last because it is built from the members above. Both functions capture this: one
    // reads the hand-moved clock, the other stores a trailing run with the time it is due.
    LiveDispatch dispatch{sink, logs.logger(), [this] { return now; },
                          [this](MonoClock::duration after, std::function<void()> run) {
                              later.push_back({now + after, std::move(run)});
                          }};
    // Moves the clock on and fires the trailing runs that are due.
    void advance(MonoClock::duration d) {
        // The clock moves the whole way before anything fires, so a run due after 2 s sees 10 s if
        // the test advances by 10 s at once.
        now += d;
        for (auto it = later.begin(); it != later.end();) {
            if (it->at <= now) {
                auto run = std::move(it->run);
                it = later.erase(it);
                run();
            } else {
                ++it;
            }
        }
    }
};

// The event at 0 ms wakes at once, and the nine from 100 to 900 ms share a single trailing run at
// 2 s. Nothing arrives after that, so the last 10 s add no wake.
TEST(LiveDispatch, BurstsWakeOnceAtOnceAndOnceAfterTwoSeconds) {
    Fixture f;
    for (int i = 0; i < 10; ++i) {
        f.dispatch.dispatch(event::UserChanged{}, "me");
        f.advance(100ms);
    }
    EXPECT_EQ(f.sink.seen, (std::vector<std::string>{"user"}));
    f.advance(1s);  // 2 s after the first
    EXPECT_EQ(f.sink.seen, (std::vector<std::string>{"user", "user"}));
    f.advance(10s);
    EXPECT_EQ(f.sink.seen.size(), 2u);
}

// The clock stands still here, so a delay shared between kinds would let only the first event
// through.
TEST(LiveDispatch, KindsDoNotHoldEachOtherBack) {
    Fixture f;
    f.dispatch.dispatch(event::UserChanged{}, "me");
    f.dispatch.dispatch(event::StreamChanged{}, "me");
    f.dispatch.dispatch(event::Link{}, "me");
    f.dispatch.dispatch(event::ShareBegan{}, "me");
    EXPECT_EQ(f.sink.seen, (std::vector<std::string>{"user", "stream", "link", "share"}));
}

// A link step gives a signal and then a wake. The steps at 1 s and 1.5 s are both held, signal
// included, until 2 s after the first one, and then give one such pair together.
TEST(LiveDispatch, ALinkStepSoonAfterTheLastRunsWhenTheTrailingRunFires) {
    Fixture f;
    f.dispatch.dispatch(event::LinkStep{}, "me");
    f.advance(1s);
    f.dispatch.dispatch(event::LinkStep{}, "me");
    f.advance(500ms);
    f.dispatch.dispatch(event::LinkStep{}, "me");
    EXPECT_EQ(f.sink.seen, (std::vector<std::string>{"signal", "step"}));
    f.advance(500ms);
    EXPECT_EQ(f.sink.seen, (std::vector<std::string>{"signal", "step", "signal", "step"}));
    f.advance(5s);
    EXPECT_EQ(f.sink.seen.size(), 4u);
}

TEST(LiveDispatch, ActivityRefusalsAndClosedChannels) {
    Fixture f;
    // The second argument is the signed-in user, whose own activity is not passed on. A friend's
    // activity is, whether the flag is true or false, and without any delay between the two.
    EXPECT_FALSE(f.dispatch.dispatch(event::Activity{"s", "me", true}, "me"));
    EXPECT_FALSE(f.dispatch.dispatch(event::Activity{"s", "friend", false}, "me"));
    EXPECT_FALSE(f.dispatch.dispatch(event::Activity{"s", "friend", true}, "me"));
    EXPECT_EQ(f.sink.seen, (std::vector<std::string>{"activity:friend", "activity:friend"}));

    // A refused channel is only logged and dispatch returns nothing. The single log line also
    // shows that the activities above logged nothing.
    EXPECT_FALSE(f.dispatch.dispatch(event::Refused{"orvane-stream:s", "R"}, "me"));
    auto lines = f.logs.sink->lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].message, "live: a channel was refused");
    EXPECT_EQ(lines[0].field("topic"), "orvane-stream:s");
    EXPECT_EQ(lines[0].field("reason"), "R");

    // Of the events here, only a closed channel makes dispatch return a text, which names the
    // topic.
    EXPECT_EQ(f.dispatch.dispatch(event::Closed{"orvane-user:me"}, "me"), "orvane-user:me was closed");
    EXPECT_FALSE(f.dispatch.dispatch(event::Ignored{}, "me"));
}

}  // namespace
}  // namespace orvane::sync::live
