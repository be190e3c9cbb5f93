/*
 * Pins when a new computer's link request opens, refreshes or closes the prompt window. The
 * decision is first checked alone, from the incoming payload, the held request and the busy flag.
 * The holder of that request is checked next, and then both are driven together through fake
 * windows that log their calls. The held request is the state that links one change to the next.
 */
#include <gtest/gtest.h>

#include "orvane/sync/link/link_prompt.hpp"

namespace orvane::sync::link {
namespace {

using nlohmann::json;
using D = LinkPromptDecision;

// The id is json, not a string, so that a case can pass the number 7.
json req(json id, std::string device) { return {{"request_id", id}, {"new_device_id", device}, {"new_device_name", "Desk"}}; }
json ended(std::string id) { return {{"request_id", id}, {"ended", "refused"}}; }

TEST(LinkPrompt, DecidesWhatANewPayloadDoes) {
    // While busy, even the end of the shown request leaves the prompt alone. Otherwise a held
    // request gives way only to a newer one from the same non-empty device id, or closes when its
    // own id ends.
    struct Case {
        const char* what;
        json incoming;
        std::optional<json> held;
        bool busy;
        D want;
    } cases[] = {
        {"nothing held, a new request", req("R1", "D1"), std::nullopt, false, D::show},
        {"nothing held, an ended one", ended("R1"), std::nullopt, false, D::leave},
        {"same computer, newer request", req("R2", "D1"), req("R1", "D1"), false, D::show},
        {"another computer", req("R2", "D2"), req("R1", "D1"), false, D::leave},
        {"the same request again", req("R1", "D1"), req("R1", "D1"), false, D::leave},
        {"the shown one ended", ended("R1"), req("R1", "D1"), false, D::close},
        {"another one ended", ended("R2"), req("R1", "D1"), false, D::leave},
        {"the shown one ended while approving", ended("R1"), req("R1", "D1"), true, D::leave},
        {"newer request while approving", req("R2", "D1"), req("R1", "D1"), true, D::leave},
        {"an empty device id is nobody", req("R2", ""), req("R1", ""), false, D::leave},
        {"a number for an id", req(7, "D1"), std::nullopt, false, D::leave},
        {"held without a text id", req("R1", "D1"), json{{"request_id", 3}}, false, D::show},
    };
    for (const auto& c : cases) EXPECT_EQ(decide_link_prompt(c.incoming, c.held, c.busy), c.want) << c.what;
}

TEST(LinkPrompt, BusyOnlyForTheHeldRequest) {
    PendingLinkPrompt p;
    EXPECT_FALSE(p.busy());
    p.mark_busy("R1", true);
    // With nothing held there is no request for "R1" to match, so the mark has no effect.
    EXPECT_FALSE(p.busy());
    p.store(req("R1", "D1"));
    p.mark_busy("R2", true);
    EXPECT_FALSE(p.busy());
    p.mark_busy("R1", true);
    EXPECT_TRUE(p.busy());
    p.store(req("R2", "D1"));  // a stored request starts not busy
    EXPECT_FALSE(p.busy());
    p.store(std::nullopt);
    EXPECT_FALSE(p.request());
}

}  // namespace
}  // namespace orvane::sync::link

namespace orvane::sync::link {
namespace {

// What the handling asked of the windows, in order.
struct FakeWindows final : LinkPromptWindows {
    bool exists = false, in_front = false;
    std::optional<std::string> fail_open;
    std::vector<std::string> calls;
    bool prompt_exists() override { return exists; }
    bool main_in_front() override { return in_front; }
    std::optional<std::string> refresh_prompt(const nlohmann::json& r) override {
        calls.push_back("refresh " + r["request_id"].get<std::string>());
        return std::nullopt;
    }
    std::optional<std::string> open_prompt() override {
        calls.push_back("open");
        // A failed open leaves exists false, so the handler isn't told of a window that never
        // appeared.
        if (!fail_open) exists = true;
        return fail_open;
    }
    void destroy_prompt() override {
        calls.push_back("destroy");
        exists = false;
    }
};

TEST(LinkPrompt, AChangeOpensRefreshesOrClosesTheWindow) {
    PendingLinkPrompt p;
    FakeWindows w;
    base::Logger log;
    w.in_front = true;  // the main window's page shows it: no window
    handle_link_request_change(req("R1", "D1"), p, w, log);
    EXPECT_TRUE(w.calls.empty());
    // Nothing may stay held here, or the same R1 sent again below would count as a repeat and open
    // no window.
    EXPECT_FALSE(p.request());
    w.in_front = false;
    handle_link_request_change(req("R1", "D1"), p, w, log);
    handle_link_request_change(req("R2", "D1"), p, w, log);  // the same computer asked again
    handle_link_request_change(req("R3", "D2"), p, w, log);  // another one waits its turn
    handle_link_request_change(ended("R2"), p, w, log);
    // R1 opens, R2 from D1 refreshes, and R3 from D2 makes no call. R2 is therefore still the held
    // request when its end arrives, which destroys the window.
    EXPECT_EQ(w.calls, (std::vector<std::string>{"open", "refresh R2", "destroy"}));
    EXPECT_FALSE(p.request());
    // A window that does not open leaves nothing held.
    w.calls.clear();
    w.fail_open = "no display";
    handle_link_request_change(req("R4", "D1"), p, w, log);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"open"}));
    // If R4 stayed held without a window, requests from other computers would be left waiting
    // behind it.
    EXPECT_FALSE(p.request());
}

}  // namespace
}  // namespace orvane::sync::link
