#include "ops/op_fixture.hpp"

namespace orvane::bridge::ops {
namespace {

using nlohmann::json;
using testing::OpTest;

class TaskState : public OpTest {
protected:
    std::string make(json item) {
        const auto a = ok(writer, "create_tasks", {{"items", json::array({item})}});
        return a["results"][0]["task"]["id"];
    }
};

TEST_F(TaskState, EachChangeAnswersWhetherItChangedAnything) {
    const auto id = make({{"title", "Plain"}, {"horizon", "later"}});
    const struct {
        std::string_view tool;
        json extra;
        bool changed;
        std::string_view status;
    } steps[] = {
        {"reopen_task", {}, false, "active"},    {"complete_task", {}, true, "completed"},
        {"complete_task", {}, false, "completed"}, {"let_go_task", {{"reason", "   "}}, true, "let_go"},
        {"let_go_task", {}, false, "let_go"},     {"reopen_task", {}, true, "active"},
    };
    for (const auto& s : steps) {
        json args = {{"id", id}};
        for (const auto& [k, v] : s.extra.items()) args[k] = v;
        const auto pushes = sink.pushes.size();
        const auto a = ok(writer, s.tool, args);
        EXPECT_EQ(a["changed"], s.changed) << s.tool;
        EXPECT_EQ(a["task"]["status"], s.status) << s.tool;
        EXPECT_FALSE(a.contains("today")) << s.tool;  // Later isn't in Today
        EXPECT_EQ(sink.pushes.size(), pushes + (s.changed ? 1 : 0)) << s.tool;
    }
}

TEST_F(TaskState, RevisionsVisibilityAndRepeatsAreChecked) {
    const auto t = make({{"title", "Plan"}, {"horizon", "today"}});
    const auto current = ok(writer, "get_task", {{"id", t}});
    auto e = refused(writer, "complete_task", {{"id", t}, {"if_revision", "stale"}});
    EXPECT_EQ(e.code, BridgeErrorCode::revision_conflict);
    EXPECT_EQ(e.message, "It changed since you read it. Nothing was saved; here is the current copy.");
    EXPECT_EQ(e.fields["current"]["revision"], current["revision"]);
    const auto done = ok(writer, "complete_task", {{"id", t}, {"if_revision", current["revision"]}});
    EXPECT_EQ(done["changed"], true);
    EXPECT_TRUE(done.contains("today"));  // it was in Today before
    e = refused(writer, "skip_repeat", {{"id", t}});
    EXPECT_EQ(e.fields["fields"][0], (json{{"field", "id"}, {"message", "This task doesn't repeat."}}));

    // A task in a list the client can't use is not there for it.
    const auto shop = ok(writer, "create_tasks",
                         {{"items", json::array({{{"title", "In shop"}, {"list_name", "Shop"},
                                                  {"create_list_if_missing", true}}})}});
    const auto hidden = shop["results"][0]["task"]["id"];
    const struct {
        std::string_view tool;
    } tools_[] = {{"get_task"}, {"complete_task"}, {"reopen_task"}, {"let_go_task"}, {"skip_repeat"}};
    for (const auto& c : tools_) EXPECT_EQ(refused(inbox_only, c.tool, {{"id", hidden}}).code, BridgeErrorCode::not_found) << c.tool;
}

TEST_F(TaskState, ARepeatingTaskMovesOnWhenCompletedOrSkipped) {
    const auto id = make({{"title", "Water plants"},
                          {"horizon", "upcoming"},
                          {"do_date", "2025-12-29"},
                          {"recurrence", {{"mode", {{"mode", "after_completion"}, {"rule", {{"interval_days", 2}}}}},
                                          {"until_date", nullptr},
                                          {"display_text", "every 2 days"}}}});
    const auto done = ok(writer, "complete_task", {{"id", id}});
    EXPECT_EQ(done["changed"], true);
    EXPECT_EQ(done["task"]["status"], "active");
    EXPECT_NE(done["task"]["do_date"], "2025-12-29");
    const auto skipped = ok(writer, "skip_repeat", {{"id", id}});
    EXPECT_EQ(skipped["changed"], true);
    EXPECT_NE(skipped["task"]["do_date"], done["task"]["do_date"]);
}

}  // namespace
}  // namespace orvane::bridge::ops
