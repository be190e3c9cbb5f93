#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "orvane/base/clock.hpp"
#include "orvane/shell/commands/dispatcher.hpp"

namespace orvane::shell {
namespace {

// Runs the command table headless and waits for each answer.
struct Headless {
    base::ManualClock clock;
    WorkerPool workers{2};
    std::unique_ptr<AppState> state;
    CommandBodies bodies;
    std::thread::id body_thread;

    Reply call(std::string key, std::string window = "main", PageOrigin origin = PageOrigin::local) {
        Dispatcher d(bodies, workers, [this] { return state.get(); },
                     [](const CommandRequest& r, const nlohmann::json&) -> Reply { return "\"plugin " + r.key + "\""; }, {});
        std::promise<Reply> answer;
        d.dispatch(CommandRequest{std::move(key), std::move(window), origin, "{}"},
                   [&](Reply r) { answer.set_value(std::move(r)); });
        return answer.get_future().get();
    }
};

TEST(Dispatcher, ACommandWithoutABodyAnswersNotAvailable) {
    Headless h;
    auto r = h.call("save_task");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), R"({"code":"NOT_AVAILABLE","args":{"command":"save_task"}})");
}

TEST(Dispatcher, ChecksWindowAccessBeforeTheBody) {
    Headless h;
    bool ran = false;
    h.bodies["link_prompt_request"] = [&](CommandCall&) -> Reply { ran = true; return "1"; };
    h.state = std::make_unique<AppState>(std::nullopt, h.clock, base::Logger{});
    auto r = h.call("link_prompt_request", "main");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "Command link_prompt_request not allowed by ACL");
    EXPECT_FALSE(ran);
    EXPECT_EQ(h.call("save_task", "main", PageOrigin::remote).error(), "Command save_task not allowed by ACL");
}

TEST(Dispatcher, WithoutAnAppLockTheGateLetsEverythingThrough) {
    Headless h;
    int runs = 0;
    h.bodies["save_task"] = [&](CommandCall&) -> Reply { ++runs; return "true"; };
    EXPECT_EQ(h.call("save_task").value(), "true");
    h.state = std::make_unique<AppState>(std::nullopt, h.clock, base::Logger{});
    EXPECT_EQ(h.call("save_task").value(), "true");
    EXPECT_EQ(runs, 2);
}

TEST(Dispatcher, LinkPromptCommandsAnswerOnTheCallingThreadOthersOnAWorker) {
    Headless h;
    std::thread::id seen;
    auto body = [&](CommandCall&) -> Reply { seen = std::this_thread::get_id(); return "null"; };
    h.bodies["link_prompt_close"] = body;
    h.bodies["take_pending_link"] = body;
    h.call("link_prompt_close", "link-request");
    EXPECT_EQ(seen, std::this_thread::get_id());
    h.call("take_pending_link");
    EXPECT_NE(seen, std::this_thread::get_id());
}

TEST(Dispatcher, ABodyThatThrowsStillAnswersOnce) {
    Headless h;
    h.bodies["save_task"] = [](CommandCall&) -> Reply { throw std::runtime_error("boom"); };
    auto r = h.call("save_task");
    ASSERT_FALSE(r);
    EXPECT_NE(ipc::failure_text(r.error()).find("boom"), std::string::npos);
}

}  // namespace
}  // namespace orvane::shell
