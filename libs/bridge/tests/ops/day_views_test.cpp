/*
 * Checks the operations that read tasks back: today, upcoming and check_name. Tasks are made with
 * create_tasks rather than written to the database, so they pass the same rules as a client's own.
 * Most expectations compare titles in order, which tests the sorting and the selection at once.
 * The `inbox_only` client repeats some of the calls to show that lists, counts and name conflicts
 * stay within what a client may see.
 */
#include "ops/op_fixture.hpp"

namespace orvane::bridge::ops {
namespace {

using nlohmann::json;
using testing::OpTest;
using testing::kInbox;

// The fixture's day is 2025-12-29 in Amsterdam.
class DayViews : public OpTest {
protected:
    // Stops on a refused item with the full answer printed; otherwise it would only appear later
    // as a title missing from some list.
    void make(std::vector<json> items) {
        const auto a = ok(writer, "create_tasks", {{"items", items}});
        ASSERT_EQ(a["failed"], 0) << a.dump();
    }
    // Keeps the order of the answer, so comparing the result also checks the sorting.
    static std::vector<std::string> titles(const json& list) {
        std::vector<std::string> out;
        for (const auto& t : list) out.push_back(t["title"]);
        return out;
    }
};

TEST_F(DayViews, TodayAndUpcomingSortTasksIntoTheirDays) {
    // The horizon and the do_date together decide where a task goes. "Came due" is upcoming by
    // horizon but dated today, so it moves to today. The Inbox tasks with a date are only
    // suggested, in today or upcoming by their date, and "Inbox undated" appears in neither view.
    make({{{"title", "Plan A"}, {"horizon", "today"}, {"estimated_minutes", 100}},
          {{"title", "Pinned B"}, {"horizon", "today"}, {"is_pinned", true}},
          {{"title", "Came due"}, {"horizon", "upcoming"}, {"do_date", "2025-12-29"}},
          {{"title", "Next week"}, {"horizon", "upcoming"}, {"do_date", "2026-01-05"}},
          {{"title", "Next week 9"}, {"horizon", "upcoming"}, {"do_date", "2026-01-05"}, {"scheduled_time", "09:00"}},
          {{"title", "Someday upcoming"}, {"horizon", "upcoming"}},
          {{"title", "Inbox yesterday"}, {"do_date", "2025-12-28"}},
          {{"title", "Inbox tomorrow"}, {"do_date", "2025-12-30"}},
          {{"title", "Inbox undated"}},
          {{"title", "Later dated"}, {"horizon", "later"}, {"do_date", "2026-02-01"}},
          {{"title", "Shop today"}, {"horizon", "today"}, {"list_name", "Shop"}, {"create_list_if_missing", true}}});
    const auto today = ok(writer, "today", json::object());
    EXPECT_EQ(today["date"], "2025-12-29");
    // The pinned task comes first although it was made second; the others follow in the order they
    // were made.
    EXPECT_EQ(titles(today["tasks"]), (std::vector<std::string>{"Pinned B", "Plan A", "Came due", "Shop today"}));
    EXPECT_EQ(today["more"], false);
    EXPECT_EQ(titles(today["suggested"]), std::vector<std::string>{"Inbox yesterday"});
    EXPECT_EQ(today["today"]["count"], 4);
    EXPECT_EQ(today["today"]["capacity_minutes"], 330);  // an unset capacity counts as 330

    // Null is accepted in place of an empty arguments object.
    const auto up = ok(writer, "upcoming", nullptr);
    // Sorted by day, with undated tasks last. Within 2026-01-05 the task at 09:00 comes before the
    // one without a time, although it was made after it.
    EXPECT_EQ(titles(up["items"]),
              (std::vector<std::string>{"Inbox tomorrow", "Next week 9", "Next week", "Later dated", "Someday upcoming"}));
    EXPECT_EQ(up["items"][0]["suggested"], true);
    EXPECT_EQ(up["items"][1]["suggested"], false);
    EXPECT_EQ(up["items"][1]["day"], "2026-01-05");
    EXPECT_EQ(up["items"][4]["day"], nullptr);

    // A client kept to the Inbox sees and counts only Inbox tasks.
    const auto mine = ok(inbox_only, "today", json::object());
    // "Shop today" is in another list, so it drops out of both the tasks and the count, which goes
    // from 4 to 3.
    EXPECT_EQ(titles(mine["tasks"]), (std::vector<std::string>{"Pinned B", "Plan A", "Came due"}));
    EXPECT_EQ(mine["today"]["count"], 3);
    // The operation takes no day, and an argument it doesn't know is refused rather than ignored,
    // even when it names the current date.
    EXPECT_EQ(refused(writer, "today", {{"day", "2025-12-29"}}).code, BridgeErrorCode::validation);
}

TEST_F(DayViews, ListsStopAtTwoHundred) {
    std::vector<json> items;
    // A create_tasks call takes at most 100 items, so 201 tasks need three calls.
    for (int i = 0; i < 100; ++i) items.push_back({{"title", "T" + std::to_string(i)}, {"horizon", "today"}});
    make(items);
    // The added letter gives the second hundred names of their own; repeated titles would be
    // refused as duplicates.
    for (auto& i : items) i["title"] = i["title"].get<std::string>() + "b";
    make(items);
    make({{{"title", "One more"}, {"horizon", "today"}}});
    const auto today = ok(writer, "today", json::object());
    EXPECT_EQ(today["tasks"].size(), 200u);
    EXPECT_EQ(today["more"], true);
    // The count covers all 201 tasks and isn't cut to the 200 that are listed. None of them has
    // estimated_minutes, and the day is still over capacity.
    EXPECT_EQ(today["today"]["count"], 201);
    EXPECT_EQ(today["today"]["over_capacity"], true);
}

class CheckName : public OpTest {};

TEST_F(CheckName, TellsWhetherANameIsFreeInItsScope) {
    // Three situations: an open task with a tag and, further down, a step; a task that is
    // completed before the checks; and a task in list "Work" with the tag "secret", both out of
    // reach for `inbox_only`.
    const auto a = ok(writer, "create_tasks",
                      {{"items", {{{"title", "Buy milk"}, {"tags", {"Groceries"}}, {"create_tags_if_missing", true}},
                                  {{"title", "Done one"}},
                                  {{"title", "Hidden"}, {"list_name", "Work"}, {"create_list_if_missing", true},
                                   {"tags", {"secret"}}, {"create_tags_if_missing", true}}}}});
    const std::string milk = a["results"][0]["task"]["id"];
    ok(writer, "complete_task", {{"id", a["results"][1]["task"]["id"]}});
    ok(writer, "add_steps", {{"task_id", milk}, {"steps", {{{"title", "Find shop"}}}}});
    const std::string work = a["results"][2]["task"]["list_id"];

    // Being taken and being shown are separate answers. A name held by something the client can't
    // see is still unavailable, but its conflict is null. Scope matters too: "Buy milk" is taken
    // in general but free in the Work list.
    const struct {
        const db::ApiClient* client;
        json args;
        bool available;
        json conflict_name;  // null: no conflict shown
    } cases[] = {
        {&writer, {{"kind", "task"}, {"name", "  BUY  milk "}}, false, "Buy milk"},
        {&writer, {{"kind", "task"}, {"name", "Done one"}}, true, nullptr},  // completed tasks don't count
        {&writer, {{"kind", "task"}, {"name", "Buy milk"}, {"scope", work}}, true, nullptr},
        {&writer, {{"kind", "step"}, {"name", "find SHOP"}, {"scope", milk}}, false, "Find shop"},
        {&writer, {{"kind", "tag"}, {"name", "groceries"}}, false, "Groceries"},
        {&writer, {{"kind", "list"}, {"name", "work"}}, false, "Work"},
        {&inbox_only, {{"kind", "list"}, {"name", "work"}}, false, nullptr},   // there, but not for this client
        {&inbox_only, {{"kind", "tag"}, {"name", "Secret"}}, false, nullptr},
        {&writer, {{"kind", "list"}, {"name", "Home"}}, true, nullptr},
    };
    for (const auto& c : cases) {
        const auto r = ok(*c.client, "check_name", c.args);
        EXPECT_EQ(r["available"], c.available) << c.args;
        // The name is read only where a conflict is expected, because indexing a null conflict by
        // key would throw. For the other rows this line compares null with null, and the real
        // check is the one below.
        EXPECT_EQ(c.conflict_name.is_null() ? json(nullptr) : r["conflict"]["name"], c.conflict_name) << c.args;
        if (c.conflict_name.is_null()) {
            EXPECT_EQ(r["conflict"], nullptr) << c.args;
        }
    }
    // Normalizing trims the ends, reduces runs of spaces to one and lowers the case: " Buy   MILK"
    // becomes "buy milk".
    EXPECT_EQ(ok(writer, "check_name", {{"kind", "task"}, {"name", " Buy   MILK"}})["normalized"], "buy milk");

    // A step name can't be checked without its task, while list and tag names don't take a scope
    // at all, not even the id of an existing list.
    const struct {
        const db::ApiClient* client;
        json args;
        std::string_view field, message;
    } refusals[] = {
        {&writer, {{"kind", "step"}, {"name", "x"}}, "scope", "Give the id of the task the step is on."},
        {&writer, {{"kind", "tag"}, {"name", "x"}, {"scope", kInbox}}, "scope",
         "List and tag names are checked everywhere; leave scope out."},
    };
    for (const auto& r : refusals) {
        const auto e = refused(*r.client, "check_name", r.args);
        EXPECT_EQ(e.fields.at("fields")[0], (json{{"field", r.field}, {"message", r.message}})) << r.args;
    }
    // The list and the task both exist but lie outside the Inbox. This client gets not_found for
    // them, so the answer doesn't reveal that they are there.
    EXPECT_EQ(refused(inbox_only, "check_name", {{"kind", "task"}, {"name", "x"}, {"scope", work}}).code,
              BridgeErrorCode::not_found);
    EXPECT_EQ(refused(inbox_only, "check_name", {{"kind", "step"}, {"name", "x"}, {"scope", a["results"][2]["task"]["id"]}})
                  .code,
              BridgeErrorCode::not_found);
}

}  // namespace
}  // namespace orvane::bridge::ops
