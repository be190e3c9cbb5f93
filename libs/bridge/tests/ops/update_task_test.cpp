/*
 * Checks update_task from the arguments it refuses to the task, undo record and Today answer it
 * leaves behind. Each test makes its tasks through create_tasks, changes them with one or more
 * updates, and compares the returned task or the refusal's fields. Updates to the same task build
 * on each other, so the order of calls within a test matters. A field left out is kept, while null
 * clears it where clearing is allowed.
 */
#include "ops/op_fixture.hpp"

namespace orvane::bridge::ops {
namespace {

using nlohmann::json;
using testing::OpTest;
using testing::kInbox;

class UpdateTask : public OpTest {
protected:
    // Returns the whole created task, so tests can use its list_id as well as its id.
    json make(json item) {
        const auto a = ok(writer, "create_tasks", {{"items", json::array({item})}});
        return a["results"][0]["task"];
    }
    // at() throws when a refusal carries no field list, which fails the test at that point.
    json fields_of(const BridgeError& e) { return e.fields.at("fields"); }
};

TEST_F(UpdateTask, RefusesBeforeTouchingAnything) {
    const auto id = make({{"title", "Plain"}})["id"];
    // An id alone is no change, title and horizon can't be null, and a list given both ways is
    // reported under both names. The expected arrays compare in order, so the order of the
    // messages is checked too.
    const struct {
        json args;
        json fields;
    } cases[] = {
        {{{"id", id}}, json::array({{{"field", "arguments"}, {"message", "Send at least one field to change."}}})},
        {{{"id", id}, {"title", nullptr}, {"horizon", nullptr}},
         json::array({{{"field", "title"}, {"message", "Can't be cleared. Leave it out to keep it as it is."}},
                      {{"field", "horizon"}, {"message", "Can't be cleared. Leave it out to keep it as it is."}}})},
        {{{"id", id}, {"list_id", kInbox}, {"list_name", "Inbox"}},
         json::array({{{"field", "list_id"}, {"message", "Give list_id or list_name, not both."}},
                      {{"field", "list_name"}, {"message", "Give list_id or list_name, not both."}}})},
    };
    for (const auto& c : cases) {
        const auto e = refused(writer, "update_task", c.args);
        EXPECT_EQ(e.code, BridgeErrorCode::validation) << c.args;
        EXPECT_EQ(fields_of(e), c.fields) << c.args;
    }
    // None of the refused calls may have left a partial change, so the title is still the first
    // one.
    EXPECT_EQ(ok(writer, "get_task", {{"id", id}})["title"], "Plain");
}

TEST_F(UpdateTask, KeepsClearsOrSetsEachFieldAndRecordsWhatWasSent) {
    const auto t = make({{"title", "Pay rent"}, {"notes", "by bank"}, {"tags", {"home", "money"}},
                         {"create_tags_if_missing", true}, {"estimated_minutes", 20}});
    // MONEY finds the existing tag and keeps its stored spelling, money. Only bills is new, so the
    // undo record below lists one made tag. The home tag isn't in the new list and comes off the
    // task.
    const auto a = ok(writer, "update_task", {{"id", t["id"]}, {"notes", nullptr}, {"horizon", "later"},
                                              {"tags", {"MONEY", "bills"}}, {"create_tags_if_missing", true}});
    ASSERT_TRUE(a.is_object());
    EXPECT_EQ(a["changed"], true);
    EXPECT_EQ(a["task"]["notes"], nullptr);
    EXPECT_EQ(a["task"]["horizon"], "later");
    EXPECT_EQ(a["task"]["tags"], json({"money", "bills"}));
    EXPECT_EQ(a["task"]["estimated_minutes"], 20);  // left out: kept
    // An empty last push gives an empty id list instead of reading its first element; the size
    // check below then stops the test.
    const auto rows = activity(sink.pushes.back().empty() ? std::vector<std::int64_t>{}
                                                          : std::vector{sink.pushes.back()[0].activity_id});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].action, "update_task");
    const auto undo = json::parse(*rows[0].undo_json);
    // Only task fields that were sent are recorded: not id, not create_tags_if_missing, and not
    // the untouched estimated_minutes.
    EXPECT_EQ(undo["fields"], json({"notes", "horizon", "tags"}));
    EXPECT_EQ(undo["made"]["tags"].size(), 1u);  // bills
    // The undo record keeps the old notes under the key description.
    EXPECT_EQ(undo["before"]["description"], "by bank");

    // null and [] both take every tag away; the same values again still count as a change.
    for (const json& tags : {json(nullptr), json::array()}) {
        const auto again = ok(writer, "update_task", {{"id", t["id"]}, {"tags", tags}});
        EXPECT_EQ(again["task"]["tags"], json::array());
        EXPECT_EQ(again["changed"], true);
    }
}

TEST_F(UpdateTask, RevisionsNamesListsAndPins) {
    const auto t = make({{"title", "Call mum"}});
    const auto shop = make({{"title", "Call mum"}, {"list_name", "Shop"}, {"create_list_if_missing", true}});
    auto e = refused(writer, "update_task", {{"id", t["id"]}, {"if_revision", "stale"}, {"title", "x"}});
    EXPECT_EQ(e.code, BridgeErrorCode::revision_conflict);
    EXPECT_EQ(e.fields["current"]["title"], "Call mum");

    // Its own title in other case stays put; into a list holding that title it is a duplicate.
    EXPECT_EQ(ok(writer, "update_task", {{"id", t["id"]}, {"title", "CALL  mum"}})["task"]["title"], "CALL  mum");
    // The title is now "CALL  mum" and still counts as the same as "Call mum" in Shop. The refusal
    // names the task already there, and allow_duplicate lets the same move through.
    e = refused(writer, "update_task", {{"id", t["id"]}, {"list_name", "shop"}});
    EXPECT_EQ(e.code, BridgeErrorCode::duplicate_task);
    EXPECT_EQ(e.fields["existing"]["id"], shop["id"]);
    EXPECT_EQ(ok(writer, "update_task", {{"id", t["id"]}, {"list_name", "shop"}, {"allow_duplicate", true}})["task"]
                  ["list_name"],
              "Shop");
    // A client kept to the Inbox can't see the task now, nor move one there.
    EXPECT_EQ(refused(inbox_only, "update_task", {{"id", t["id"]}, {"title", "y"}}).code, BridgeErrorCode::not_found);
    // This task is visible to inbox_only, so the refusal that follows is about the target list and
    // not the task.
    const auto mine = make({{"title", "Inbox thing"}});
    e = refused(inbox_only, "update_task", {{"id", mine["id"]}, {"list_id", shop["list_id"]}});
    EXPECT_EQ(e.message, "No list like that.");

    // Three pinned: a fourth is refused, one of the three pinned again is not.
    std::vector<std::string> pinned;
    for (int i = 0; i < 3; ++i) pinned.push_back(make({{"title", "Pin " + std::to_string(i)}, {"is_pinned", true}})["id"]);
    // The refusal lists the three tasks that are pinned now. Pinning pinned[0] again passes, as it
    // adds no fourth.
    e = refused(writer, "update_task", {{"id", mine["id"]}, {"is_pinned", true}});
    EXPECT_EQ(e.code, BridgeErrorCode::pin_limit);
    EXPECT_EQ(e.fields["current"].size(), 3u);
    EXPECT_EQ(ok(writer, "update_task", {{"id", pinned[0]}, {"is_pinned", true}})["task"]["is_pinned"], true);
}

TEST_F(UpdateTask, ZonesPlaceDueDatesAndMoveTheSchedule) {
    const auto t = make({{"title", "Standup"}, {"horizon", "upcoming"}, {"do_date", "2026-03-10"},
                         {"scheduled_time", "09:00"}, {"time_zone", "Europe/Amsterdam"}});
    // The rows run in order on one task, each starting from the schedule the last one left. On
    // 2026-03-10 Amsterdam is at UTC+1 and New York already on summer time at UTC-4, so 09:00 is
    // 08:00 UTC and becomes 04:00. A due date is stored as the last second of its day in the zone:
    // 23:59:59 is 22:59:59Z in November at UTC+1 and 21:59:59Z in July at UTC+2.
    const struct {
        json change;
        json do_date, scheduled_time, due_date, time_zone;
    } cases[] = {
        {{{"time_zone", "America/New_York"}}, "2026-03-10", "04:00", nullptr, "America/New_York"},
        {{{"time_zone", "America/New_York"}}, "2026-03-10", "04:00", nullptr, "America/New_York"},  // same zone: no move
        {{{"time_zone", "Europe/Amsterdam"}, {"due_date", "2026-11-16"}},
         "2026-03-10", "09:00", "2026-11-16T22:59:59Z", "Europe/Amsterdam"},
        // The zone cleared in the same call: the computer's zone (the fixture's Amsterdam).
        {{{"time_zone", nullptr}, {"due_date", "2026-07-01"}, {"do_date", "2026-03-11"}},
         "2026-03-11", "09:00", "2026-07-01T21:59:59Z", nullptr},
    };
    for (const auto& c : cases) {
        json args = c.change;
        // The id is added to a copy, so the table's rows stay as written and the failure text
        // shows only the change.
        args["id"] = t["id"];
        const auto a = ok(writer, "update_task", args);
        ASSERT_TRUE(a.is_object()) << c.change;
        EXPECT_EQ(a["task"]["do_date"], c.do_date) << c.change;
        EXPECT_EQ(a["task"]["scheduled_time"], c.scheduled_time) << c.change;
        EXPECT_EQ(a["task"]["due_date"], c.due_date) << c.change;
        EXPECT_EQ(a["task"]["time_zone"], c.time_zone) << c.change;
    }
}

TEST_F(UpdateTask, AnswersTodayWhenTheTaskWasOrIsInIt) {
    const auto t = make({{"title", "Later thing"}, {"horizon", "later"}});
    EXPECT_FALSE(ok(writer, "update_task", {{"id", t["id"]}, {"title", "Later thing 2"}}).contains("today"));
    const auto in = ok(writer, "update_task", {{"id", t["id"]}, {"horizon", "today"}});
    EXPECT_EQ(in["today"]["count"], 1);
    // The task is no longer in Today afterwards, but it was before the call, so Today is still
    // answered, now with a count of 0.
    const auto out = ok(writer, "update_task", {{"id", t["id"]}, {"horizon", "someday"}});
    EXPECT_EQ(out["today"]["count"], 0);
}

}  // namespace
}  // namespace orvane::bridge::ops
