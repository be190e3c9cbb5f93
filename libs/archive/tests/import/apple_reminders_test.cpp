/*
 * Feeds small VTODO texts to the reminders reader and checks the tasks that come out: titles,
 * notes, dates, status, tags, lists and steps. Most cases hold one reminder and a function that
 * inspects the resulting task; the last test covers links between reminders and input that gives
 * no task. The current time and the reference date are fixed, so results don't depend on the day
 * the tests run.
 */
#include "orvane/archive/import/apple_reminders.hpp"

#include <gtest/gtest.h>

#include "../support/export_fixture.hpp"
#include "orvane/base/clock_zone.hpp"

namespace orvane::archive {
namespace {

const ImportLocaleHints kHints{.reference_date = *domain::new_civil_date(2025, 1, 1)};
const auto kNow = testing::at(1'740'000'000);

// Wraps the body in a bare VTODO block with no surrounding calendar, which the reader must accept
// as well.
std::string vtodo(std::string_view body) { return "BEGIN:VTODO\n" + std::string(body) + "\nEND:VTODO\n"; }

// A refused text is reported here and then returned as an empty output, so callers can count its
// tasks without touching a missing value.
ReaderOutput read(std::string_view text, const date::time_zone* zone = nullptr) {
    auto out = read_apple_reminders(text, ImportOptions{zone, kHints.reference_date, kNow}, kHints);
    EXPECT_TRUE(out) << text;
    return out ? std::move(*out) : ReaderOutput{};
}

TEST(AppleReminders, OneReminderEach) {
    // Berlin is at UTC+1 on these dates, so a due time of 08:00Z is scheduled at 09:00. A
    // completion given as a date only is placed at noon UTC: 1736510400 is 12:00 on 10 January
    // 2025.
    const auto* berlin = base::find_time_zone("Europe/Berlin");
    using Check = std::function<void(const ImportedTask&)>;
    // Tag names lose their leading hashes and repeats that differ only in case, and the first
    // spelling wins: "#Work", "work", "Home", "##home" and "Later" leave three.
    struct Case {
        std::string_view name;
        std::string text;
        Check check;
    } cases[] = {
        {"summary and two-line notes", vtodo("SUMMARY:Call mum\nDESCRIPTION:line one\\nline two"),
         [](const ImportedTask& t) {
             EXPECT_EQ(t.task.title, "Call mum");
             EXPECT_EQ(t.task.description, "line one\nline two");
         }},
        {"title from the notes", vtodo("DESCRIPTION:Pay rent\\nby transfer\nURL: https://x.test "),
         [](const ImportedTask& t) {
             // The first line of the notes serves as the title but also stays in the notes; the
             // trimmed URL follows as a link.
             EXPECT_EQ(t.task.title, "Pay rent");
             EXPECT_EQ(t.task.description, "Pay rent\nby transfer\n[Reference Link](https://x.test)");
         }},
        {"date-only due at the day's end", vtodo("SUMMARY:x\nDUE;VALUE=DATE:20250301"),
         [](const ImportedTask& t) {
             EXPECT_EQ(t.task.due_date, testing::at(1'740'869'999));  // 23:59:59 in Berlin
             EXPECT_EQ(t.task.horizon, domain::Horizon::upcoming);
             EXPECT_FALSE(t.task.scheduled_time);
         }},
        {"UTC due sets the time", vtodo("SUMMARY:x\nDUE:20250301T080000Z"),
         [](const ImportedTask& t) { EXPECT_EQ(t.task.scheduled_time, "09:00"); }},
        {"start time is kept over the due's", vtodo("SUMMARY:x\nDTSTART:20250301T071500\nDUE:20250301T080000Z"),
         [](const ImportedTask& t) {
             EXPECT_EQ(t.task.do_date, domain::new_civil_date(2025, 3, 1));
             // The due time would give 09:00; the start has no Z, so its 07:15 is taken as local
             // wall clock time and wins.
             EXPECT_EQ(t.task.scheduled_time, "07:15");
         }},
        {"cancelled without a time", vtodo("SUMMARY:x\nSTATUS:CANCELLED\nBEGIN:VALARM\nTRIGGER:-PT5M\nEND:VALARM"),
         [](const ImportedTask& t) {
             EXPECT_EQ(t.task.status, domain::TaskStatus::let_go);
             // The text gives no time for the cancellation, so the import's own time stands in.
             EXPECT_EQ(t.task.let_go_at, kNow);
             EXPECT_FALSE(t.task.reminder_at);
         }},
        {"completed on a date", vtodo("SUMMARY:x\nSTATUS:completed\nCOMPLETED;VALUE=DATE:20250110"),
         [](const ImportedTask& t) { EXPECT_EQ(t.task.completed_at, testing::at(1'736'510'400)); }},
        {"completed without a status", vtodo("SUMMARY:x\nCOMPLETED:20250110T100000Z"),
         [](const ImportedTask& t) { EXPECT_EQ(t.task.status, domain::TaskStatus::completed); }},
        {"location alarm to notes",
         vtodo("SUMMARY:x\nLOCATION:Office\nBEGIN:VALARM\nX-APPLE-STRUCTURED-LOCATION;X-TITLE=Home:geo:1,2\n"
               "X-APPLE-PROXIMITY:ARRIVE\nEND:VALARM"),
         [](const ImportedTask& t) { EXPECT_EQ(t.task.description, "Office\nVALARM: Home ARRIVE"); }},
        {"unreadable dates and rules to notes", vtodo("SUMMARY:x\nDTSTART:soon\nDUE:later\nRRULE:FREQ=HOURLY"),
         [](const ImportedTask& t) {
             // What can't be read is kept in the notes under its property name, so the user loses
             // nothing.
             EXPECT_EQ(t.task.description, "DTSTART: soon\nDUE: later\nRRULE: FREQ=HOURLY");
             EXPECT_EQ(t.task.horizon, domain::Horizon::inbox);
         }},
        {"priorities", vtodo("SUMMARY:x\nPRIORITY:5"),
         [](const ImportedTask& t) { EXPECT_EQ(t.task.emotional_weight, domain::EmotionalWeight::medium_energy); }},
        {"priority not a number", vtodo("SUMMARY:x\nPRIORITY:high"),
         [](const ImportedTask& t) { EXPECT_FALSE(t.task.emotional_weight); }},
        {"categories", vtodo("SUMMARY:x\nCATEGORIES:#Work,work,Home\nCATEGORIES:##home, Later"),
         [](const ImportedTask& t) { EXPECT_EQ(t.tag_names, (std::vector<std::string>{"Work", "Home", "Later"})); }},
        {"an Inbox calendar names no list", "X-WR-CALNAME:Inbox\n" + vtodo("SUMMARY:x"),
         [](const ImportedTask& t) { EXPECT_FALSE(t.list_name); }},
        {"own list wins", "X-WR-CALNAME:Work\n" + vtodo("SUMMARY:x\nX-WR-CALNAME:Home"),
         [](const ImportedTask& t) { EXPECT_EQ(t.list_name, "Home"); }},
    };
    for (const auto& k : cases) {
        auto out = read(k.text, berlin);
        // Must stop the test on a wrong count, since the check below reads the first task.
        ASSERT_EQ(out.tasks.size(), 1u) << k.name;
        SCOPED_TRACE(k.name);
        k.check(out.tasks[0]);
    }
}

TEST(AppleReminders, ParentsStepsAndWhatIsDropped) {
    // C belongs to B and B to A, but steps have a single level, so both end up as steps of A, in
    // order.
    auto chain = read(vtodo("UID:A\nSUMMARY:A") + vtodo("UID:B\nSUMMARY:B\nRELATED-TO:A") +
                      vtodo("UID:C\nSUMMARY:C\nRELATED-TO:B"));
    ASSERT_EQ(chain.tasks.size(), 1u);
    ASSERT_EQ(chain.tasks[0].task.subtasks.size(), 2u);
    EXPECT_EQ(chain.tasks[0].task.subtasks[1].title, "C");
    EXPECT_EQ(chain.tasks[0].task.subtasks[1].order_index, 1);
    // Two reminders that name each other as parent have no top, so both stay tasks.
    EXPECT_EQ(read(vtodo("UID:A\nSUMMARY:A\nRELATED-TO:B") + vtodo("UID:B\nSUMMARY:B\nRELATED-TO:A")).tasks.size(), 2u);
    // A relation marked CHILD is not a link to a parent, so B isn't folded into A.
    EXPECT_EQ(read(vtodo("UID:A\nSUMMARY:A") + vtodo("UID:B\nSUMMARY:B\nRELATED-TO;RELTYPE=CHILD:A")).tasks.size(), 2u);
    // With neither a summary nor notes there is nothing to make a title from, and the reminder is
    // dropped.
    EXPECT_TRUE(read(vtodo("UID:A\nPRIORITY:1")).tasks.empty());
    EXPECT_TRUE(read("BEGIN:VCALENDAR\nEND:VCALENDAR").tasks.empty());
    EXPECT_TRUE(read(" \n ").tasks.empty());
    // Blank text and an empty calendar succeed with no tasks, whereas text that isn't a calendar
    // is refused.
    auto refused = read_apple_reminders("SUMMARY:x", ImportOptions{}, kHints);
    ASSERT_FALSE(refused);
    EXPECT_EQ(import_error_code(refused.error()), "IMPORT_WRONG_FORMAT");
}

}  // namespace
}  // namespace orvane::archive
