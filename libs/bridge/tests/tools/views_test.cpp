// The records tool answers carry, byte for byte: sorted keys, nulls where a
// value may be missing, keys left out only where the record says so; and
// the page's client records in their fields' order.
#include <gtest/gtest.h>

#include "orvane/bridge/tools/views.hpp"

namespace orvane::bridge::tools {
namespace {

using nlohmann::json;

// The result is dereferenced unchecked, so the seconds and nanoseconds passed in must be ones that
// from_unix accepts.
domain::Timestamp at(std::int64_t s, std::uint32_t ns = 0) { return *domain::Timestamp::from_unix(s, ns); }

// Sets what a task can't do without and leaves the optional fields empty, so tests can add just
// what they look at.
AgentTaskView bare_task() {
    AgentTaskView t;
    t.id = "t1";
    t.title = "Pack";
    t.list_id = "l1";
    t.status = "active";
    t.horizon = "today";
    t.created_at = at(1'794'819'903);  // 2026-11-16T09:05:03Z
    t.updated_at = at(1'794'819'903, 250'000'000);
    t.revision = "r1";
    return t;
}

// A missing value is written as null and a missing tag list as an empty array, so a reader can
// count on these 24 keys. The from key isn't among them: it is left out when nobody is named.
TEST(TaskView, BareTaskHasEveryKeyWithNulls) {
    EXPECT_EQ(task_view_to_json(bare_task()).dump(),
              R"({"completed_at":null,"created_at":"2026-11-16T09:05:03Z","do_date":null,"due_date":null,)"
              R"("emotional_weight":null,"estimated_minutes":null,"horizon":"today","id":"t1","is_pinned":false,)"
              R"("is_urgent_alarm":false,"list_id":"l1","list_name":null,"recurrence":null,"reminder_at":null,)"
              R"("reminder_lead_minutes":null,"revision":"r1","scheduled_time":null,"status":"active",)"
              R"("steps_done":0,"steps_total":0,"tags":[],"time_zone":null,"title":"Pack",)"
              R"("updated_at":"2026-11-16T09:05:03.250Z"})");
}

TEST(TaskDetail, FullTaskWithStepsAndAnotherPerson) {
    AgentTaskView t = bare_task();
    t.list_name = "Trip";
    t.estimated_minutes = 30;
    t.emotional_weight = "quick_win";
    t.reminder_lead_minutes = -15;
    t.time_zone = "Europe/Amsterdam";
    // The rule is held as ready-made JSON and goes out with its content unchanged, including the
    // null end date; only the key order becomes alphabetical.
    t.recurrence = json{{"mode", {{"mode", "after_completion"}, {"rule", {{"interval_days", 3}}}}},
                        {"until_date", nullptr},
                        {"display_text", "every 3 days"}};
    t.tags = {"b", "a"};
    t.steps_total = 2;
    t.steps_done = 1;
    t.from = "Ann";
    AgentTaskDetail d{t, "line 1\nline \"2\"", {{"s1", "Passport", true, "r2"}, {"s2", "Tickets", false, "r3"}}};
    const json out = task_detail_to_json(d);
    // The 24 keys of a bare task, plus from, notes and steps. A new key in either record changes
    // this count.
    EXPECT_EQ(out.size(), 27u);
    EXPECT_EQ(out["from"], "Ann");
    // Tags keep the order they were given in; sorting applies to keys, not to array items.
    EXPECT_EQ(out["tags"].dump(), R"(["b","a"])");
    EXPECT_EQ(out["notes"].dump(), R"("line 1\nline \"2\"")");
    EXPECT_EQ(out["steps"].dump(),
              R"([{"done":true,"id":"s1","revision":"r2","title":"Passport"},)"
              R"({"done":false,"id":"s2","revision":"r3","title":"Tickets"}])");
    EXPECT_EQ(out["recurrence"].dump(),
              R"({"display_text":"every 3 days","mode":{"mode":"after_completion","rule":{"interval_days":3}},"until_date":null})");
    // A negative lead passes through with its sign.
    EXPECT_EQ(out["reminder_lead_minutes"], -15);
}

TEST(SmallRecords, TagTodayListGroupAndReference) {
    EXPECT_EQ(tag_view_to_json({"g1", "home", "#AABBCC", "r"}).dump(),
              R"({"color":"#AABBCC","id":"g1","name":"home","revision":"r"})");
    // The three numbers are the count, the planned minutes and the capacity. A day filled exactly,
    // 120 of 120, isn't over capacity; one minute more is.
    EXPECT_EQ(today_summary_to_json({4, 120, 120}).dump(),
              R"({"capacity_minutes":120,"count":4,"over_capacity":false,"planned_minutes":120})");
    EXPECT_EQ(today_summary_to_json({4, 121, 120})["over_capacity"], true);

    // Icon and group are written as null when empty, but sharing is left out altogether, so its
    // presence alone marks a shared list.
    AgentListView inbox{"l0", "Inbox", "#000000", std::nullopt, true, false, 3, std::nullopt, "r", false, std::nullopt};
    EXPECT_EQ(list_view_to_json(inbox).dump(),
              R"({"active_tasks":3,"color":"#000000","group_id":null,"icon":null,"id":"l0","is_archived":false,)"
              R"("is_inbox":true,"is_private":false,"name":"Inbox","revision":"r"})");
    AgentListView shared = inbox;
    shared.is_inbox = false;
    shared.icon = "\xE2\x9C\x88";
    shared.group_id = "g";
    // Given as role, owner and member count, written in alphabetical order.
    shared.sharing = ShareSummary{"owner", "me", 3};
    EXPECT_EQ(list_view_to_json(shared)["sharing"].dump(), R"({"members_count":3,"owner":"me","role":"owner"})");

    // The list ids stay in the group's own order, l2 before l1, since that order carries meaning.
    EXPECT_EQ(list_group_view_to_json({"g", "Work", 2, {"l2", "l1"}, "r", std::nullopt}).dump(),
              R"({"id":"g","list_ids":["l2","l1"],"name":"Work","order":2,"revision":"r"})");
    EXPECT_EQ(named_ref_to_json({"list", "l1", "Trip", std::nullopt}).dump(), R"({"id":"l1","kind":"list","name":"Trip"})");
    // The item number appears when there is one; the reference just above, without it, has no such
    // key.
    EXPECT_EQ(named_ref_to_json({"task", "t1", "Pack", 4})["item"], 4);
}

TEST(AnswerFields, Today) {
    json answer = json::object();
    // The summary is added to an answer object the caller already has, under the key today.
    write_today_field(answer, {1, 30, 480});
    EXPECT_EQ(answer["today"].dump(), R"({"capacity_minutes":480,"count":1,"over_capacity":false,"planned_minutes":30})");
}

// Fractions come in groups of three digits, as few groups as hold the value exactly: none for a
// whole second, .250 and not .25 for a quarter, six digits for 1,000 ns and nine for 7 ns.
TEST(Instants, ShortestExactFraction) {
    AgentTaskView t = bare_task();
    for (auto [ns, text] : {std::pair{0u, "2026-11-16T09:05:03Z"}, std::pair{250'000'000u, "2026-11-16T09:05:03.250Z"},
                            std::pair{1'000u, "2026-11-16T09:05:03.000001Z"},
                            std::pair{7u, "2026-11-16T09:05:03.000000007Z"}}) {
        t.completed_at = at(1'794'819'903, ns);
        EXPECT_EQ(task_view_to_json(t)["completed_at"], text);
    }
}

}  // namespace
}  // namespace orvane::bridge::tools
