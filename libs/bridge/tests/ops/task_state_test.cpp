/*
 * Drives the task state tools and search_tasks through the fixture's clients, against tasks the
 * tests make themselves. ok() gives back a tool's answer and refused() its error, and each call
 * starts from what earlier calls in the same test saved. Sending calls as inbox_only as well as
 * writer shows what has to stay hidden from a client with fewer lists.
 */
#include "ops/op_fixture.hpp"

namespace orvane::bridge::ops {
namespace {

using nlohmann::json;
using testing::OpTest;
using testing::kInbox;

class TaskState : public OpTest {
protected:
    // Creates one task as writer and returns its id. Only one item is sent, so the first result is
    // its task.
    std::string make(json item) {
        const auto a = ok(writer, "create_tasks", {{"items", json::array({item})}});
        return a["results"][0]["task"]["id"];
    }
};

TEST_F(TaskState, EachChangeAnswersWhetherItChangedAnything) {
    const auto id = make({{"title", "Plain"}, {"horizon", "later"}});
    // The steps share one task and must stay in this order: complete_task changes it the first
    // time but not the second, and reopen_task changes nothing until the task has been let go. A
    // reason of blanks alone doesn't stop let_go_task.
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
        // An empty extra is a null json, whose items() yields nothing, so only id is sent.
        for (const auto& [k, v] : s.extra.items()) args[k] = v;
        // Counted before the call, so the last check sees this step alone: one push for a change,
        // none otherwise.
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
    // The refused call saved nothing, so the revision read before it still matches.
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
    // Even skip_repeat answers not_found, though this task has no repeat to skip: whether the
    // client can see the task comes before anything about the task itself.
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
    // Completing leaves a repeating task active on another date. The test asks only that the date
    // differs, not which one it is.
    EXPECT_EQ(done["task"]["status"], "active");
    EXPECT_NE(done["task"]["do_date"], "2025-12-29");
    const auto skipped = ok(writer, "skip_repeat", {{"id", id}});
    EXPECT_EQ(skipped["changed"], true);
    EXPECT_NE(skipped["task"]["do_date"], done["task"]["do_date"]);
}

}  // namespace
}  // namespace orvane::bridge::ops

namespace orvane::bridge::ops {
namespace {

class SearchTasks : public testing::OpTest {};

TEST_F(SearchTasks, PagesThroughWhatTheClientMaySeeNewestFirst) {
    std::vector<nlohmann::json> items;
    for (int i = 0; i < 5; ++i) items.push_back({{"title", "Call the plumber " + std::to_string(i)}, {"tags", {"home"}},
                                                 {"create_tags_if_missing", true}});
    items.push_back({{"title", "Shop run"}, {"list_name", "Shop"}, {"create_list_if_missing", true}});
    ok(writer, "create_tasks", {{"items", items}});
    // Other case and a doubled space still match. Five titles fit, so a limit of 3 gives 3 and
    // then 2, and the last page has no next_cursor.
    const auto first = ok(writer, "search_tasks", {{"text", "the  PLUMBER"}, {"limit", 3}});
    ASSERT_EQ(first["items"].size(), 3u);
    ASSERT_TRUE(first.contains("next_cursor"));
    const auto rest = ok(writer, "search_tasks", {{"text", "the  PLUMBER"}, {"limit", 3}, {"cursor", first["next_cursor"]}});
    EXPECT_EQ(rest["items"].size(), 2u);
    EXPECT_FALSE(rest.contains("next_cursor"));
    // Without a filter inbox_only finds 5 of the 6 tasks, as the one in Shop is left out. List and
    // tag names match in any case.
    const struct {
        const db::ApiClient* client;
        nlohmann::json args;
        std::size_t found;
    } cases[] = {
        {&writer, {{"list_name", "shop"}}, 1},
        {&inbox_only, nlohmann::json::object(), 5},
        {&writer, {{"tag", "HOME"}}, 5},
        {&writer, {{"status", "completed"}}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ok(*c.client, "search_tasks", c.args)["items"].size(), c.found) << c.args;
    const struct {
        nlohmann::json args;
        std::string_view message;
    } refusals[] = {
        {{{"list_name", "Shop"}, {"list_id", kInbox}}, "Some of what was sent isn't valid."},
        {{{"do_date_from", "2026-01-02"}, {"do_date_to", "2026-01-01"}}, "Some of what was sent isn't valid."},
        {{{"tag", "nothing"}}, "No tag like that."},
        {{{"list_name", "Nowhere"}}, "No list like that."},
    };
    for (const auto& r : refusals) EXPECT_EQ(refused(writer, "search_tasks", r.args).message, r.message) << r.args;
    // The same words as for Nowhere above, so a hidden list can't be told from one that doesn't
    // exist.
    EXPECT_EQ(refused(inbox_only, "search_tasks", {{"list_name", "Shop"}}).message, "No list like that.");
}

}  // namespace
}  // namespace orvane::bridge::ops
