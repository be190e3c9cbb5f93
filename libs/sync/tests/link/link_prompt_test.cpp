#include <gtest/gtest.h>

#include "orvane/sync/link/link_prompt.hpp"

namespace orvane::sync::link {
namespace {

using nlohmann::json;
using D = LinkPromptDecision;

json req(json id, std::string device) { return {{"request_id", id}, {"new_device_id", device}, {"new_device_name", "Desk"}}; }
json ended(std::string id) { return {{"request_id", id}, {"ended", "refused"}}; }

TEST(LinkPrompt, DecidesWhatANewPayloadDoes) {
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
