/*
 * Sends commands through a dispatcher without windows and looks at the reply, the thread the body
 * ran on and the pieces delivered before the reply. Tests register bodies and set the state on the
 * shared Headless object, then call; a new dispatcher is built for each call from what is set at
 * that moment. Both call helpers wait for the answer, so a test may read what a body wrote on a
 * worker as soon as they return.
 */
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "orvane/base/clock.hpp"
#include "orvane/shell/commands/dispatcher.hpp"
#include "orvane/testing/manual_clock.hpp"

namespace orvane::shell {
namespace {

// Runs the command table headless and waits for each answer.
struct Headless {
    base::ManualClock clock;
    WorkerPool workers{2};
    // Stays null until a test sets it, which lets the first calls run as if the program had no
    // state yet.
    std::unique_ptr<AppState> state;
    CommandBodies bodies;
    std::thread::id body_thread;

    // Dispatches with an empty argument object and waits on the future, since the reply may come
    // from a worker thread.
    Reply call(std::string key, std::string window = "main", PageOrigin origin = PageOrigin::local) {
        Dispatcher d(bodies, workers, [this] { return state.get(); },
                     [](const CommandRequest& r, const nlohmann::json&) -> Reply { return "\"plugin " + r.key + "\""; }, {});
        std::promise<Reply> answer;
        d.dispatch(CommandRequest{std::move(key), std::move(window), origin, "{}"},
                   [&](Reply r) { answer.set_value(std::move(r)); });
        return answer.get_future().get();
    }

    // The reply and every piece handed over before it, in arrival order.
    std::pair<Reply, std::vector<std::string>> call_in_pieces(std::string key, std::string window = "main") {
        Dispatcher d(bodies, workers, [this] { return state.get(); }, nullptr, {});
        std::vector<std::string> pieces;
        std::promise<Reply> answer;
        d.dispatch_in_pieces(CommandRequest{std::move(key), std::move(window), PageOrigin::local, "{}"},
                             [&](std::string_view piece) { pieces.emplace_back(piece); return true; },
                             [&](Reply r) { answer.set_value(std::move(r)); });
        auto r = answer.get_future().get();
        return {std::move(r), std::move(pieces)};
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
    // No body is registered for save_task here, yet the refusal is about access, so that check
    // comes before the search for a body.
    EXPECT_EQ(h.call("save_task", "main", PageOrigin::remote).error(), "Command save_task not allowed by ACL");
}

TEST(Dispatcher, WithoutAnAppLockTheGateLetsEverythingThrough) {
    Headless h;
    int runs = 0;
    h.bodies["save_task"] = [&](CommandCall&) -> Reply { ++runs; return "true"; };
    // The first call runs with no state at all, the second with a state that has no app lock; the
    // body must run both times.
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
    // Sent from link-request because main has no access to this command. The body must run on the
    // thread that called dispatch, which is the test's own.
    h.call("link_prompt_close", "link-request");
    EXPECT_EQ(seen, std::this_thread::get_id());
    h.call("take_pending_link");
    EXPECT_NE(seen, std::this_thread::get_id());
}

TEST(Dispatcher, ABodyThatThrowsStillAnswersOnce) {
    Headless h;
    // The exception has to be turned into a reply; without one the wait in call would not end.
    h.bodies["save_task"] = [](CommandCall&) -> Reply { throw std::runtime_error("boom"); };
    auto r = h.call("save_task");
    ASSERT_FALSE(r);
    EXPECT_NE(ipc::failure_text(r.error()).find("boom"), std::string::npos);
}

TEST(Dispatcher, InPiecesABodyThatCanWritesThemAndTheOthersAndRefusalsAnswerWhole) {
    Headless h;
    // The pieces callback is null when the caller wants the reply whole. Otherwise the body hands
    // over its text part by part and returns an empty string, because the content has already gone
    // out.
    h.bodies["get_bootstrap_state"] = [](CommandCall& c) -> Reply {
        if (!c.pieces) return "{\"whole\":true}";
        for (auto piece : {"{\"a\":", "1}"})
            if (!(*c.pieces)(piece)) return reject("gone");
        return std::string();
    };
    h.bodies["get_os_info"] = [](CommandCall&) -> Reply { return "{\"os\":\"linux\"}"; };
    auto [reply, pieces] = h.call_in_pieces("get_bootstrap_state");
    EXPECT_EQ(reply.value(), "");
    EXPECT_EQ(pieces, (std::vector<std::string>{"{\"a\":", "1}"}));
    EXPECT_EQ(h.call("get_bootstrap_state").value(), "{\"whole\":true}");

    // This body ignores the pieces callback, so its full text comes as the reply and no piece is
    // delivered.
    auto [whole, none] = h.call_in_pieces("get_os_info");
    EXPECT_EQ(whole.value(), "{\"os\":\"linux\"}");
    EXPECT_TRUE(none.empty());
    // The same access check: a window that may not read the snapshot gets no byte of it.
    auto [refused, nothing] = h.call_in_pieces("get_bootstrap_state", "quick-add");
    EXPECT_EQ(refused.error(), "Command get_bootstrap_state not allowed by ACL");
    EXPECT_TRUE(nothing.empty());
    // An empty window name matches no grant, so the call is refused and no piece is sent.
    auto [unknown, empty] = h.call_in_pieces("get_bootstrap_state", "");
    EXPECT_FALSE(unknown);
    EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace orvane::shell
