// The calendar readers against real peers: python3-icalendar writes the
// files, python3-dateutil's rrule says which occurrences they hold.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../support/export_fixture.hpp"
#include "orvane/archive/import/calendar_events.hpp"
#include "orvane/archive/import/parse_import.hpp"
#include "orvane/archive/import/rrule.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/domain/schedule.hpp"
#include "orvane/domain/time/patterns.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::archive {
namespace {

using domain::CivilDate;

// The script runs once, on first use, and the tests here share its result. Parsing is told not to
// throw, so output that is not JSON gives a discarded value; is_object() is false for it, which is
// why each test asserts that before it reads a key.
const nlohmann::json& peers() {
    static const nlohmann::json printed = nlohmann::json::parse(
        testing::run_peer(std::string(ORVANE_PYTHON3) + " " + ORVANE_TEST_DATA_DIR + "/ical_peers.py", ""), nullptr,
        false);
    return printed;
}

// The parse result is used without a check, so the text must be a real date in year-month-day
// form. get throws on a JSON null, so a field that may be null has to be tested first, as
// count_until is below.
CivilDate iso(const nlohmann::json& text) { return *domain::parse_date_with_pattern(text.get<std::string>(), "%Y-%m-%d"); }
std::string iso(CivilDate d) { return domain::format_date(d, "%Y-%m-%d"); }

// A fixed reference day keeps the readings the same whatever day the tests run.
const ImportLocaleHints kHints{.reference_date = *domain::new_civil_date(2025, 3, 1)};

TEST(CalendarPeers, RepeatRulesStepAsDateutilSays) {
    ASSERT_TRUE(peers().is_object()) << "the peer script did not run";
    for (const auto& r : peers()["rules"]) {
        const std::string text = r["rule"];
        auto rule = parse_rrule(text, iso(r["anchor"]), kHints);
        ASSERT_TRUE(rule) << text;
        if (!r["count_until"].is_null()) { EXPECT_EQ(rule->until_date, iso(r["count_until"])) << text; }
        // The peer's list begins with the anchor, while next_occurrence is asked for the day after
        // a given one, so the anchor goes in by hand.
        std::vector<std::string> ours{iso(iso(r["anchor"]))};
        // Stepping stops at the length of the peer's list, so a rule without an end still
        // finishes. A rule that ends too early leaves ours shorter, and the comparison below
        // fails.
        for (CivilDate day = iso(r["anchor"]); ours.size() < r["dates"].size();) {
            auto step = domain::next_occurrence(*rule, std::nullopt, day);
            const auto* next = std::get_if<domain::ScheduleStep::Next>(&step.value);
            if (!next) break;
            day = next->date;
            ours.push_back(iso(day));
        }
        EXPECT_EQ(ours, r["dates"].get<std::vector<std::string>>()) << text;
    }
}

TEST(CalendarPeers, BusyBlocksAreDateutilsOccurrencesInTheWindow) {
    ASSERT_TRUE(peers().is_object()) << "the peer script did not run";
    const auto* new_york = base::find_time_zone("America/New_York");
    auto blocks = read_calendar_events(peers()["calendar"].get<std::string>(), new_york, iso(peers()["first"]),
                                       iso(peers()["last"]), kHints);
    ASSERT_TRUE(blocks) << fmt_import_error(blocks.error());
    const auto& expected = peers()["blocks"];  // by start, then in the order built
    // The sizes must agree before the loop, since it indexes both lists with the same i.
    ASSERT_EQ(blocks->size(), expected.size());
    for (std::size_t i = 0; i < blocks->size(); ++i) {
        const auto& got = (*blocks)[i];
        const auto& want = expected[i];
        if (want["id"] == "") EXPECT_EQ(got.id.size(), 36u);
        else EXPECT_EQ(got.id, want["id"]);
        EXPECT_EQ(got.title, want["title"]) << got.id;
        EXPECT_EQ(got.start_at, testing::at(want["start"])) << got.id;
        // Starts are in seconds and lengths in minutes, hence the factor 60; the sum is done in 64
        // bits.
        EXPECT_EQ(got.end_at, testing::at(want["start"].get<std::int64_t>() + 60 * want["minutes"].get<std::int64_t>()))
            << got.id;
        // A block longer than 12 hours keeps its true end but reports 120 minutes: one of 1440
        // minutes ends 86400 seconds after its start with a duration of 120. One of exactly 720
        // keeps 720.
        EXPECT_EQ(got.duration_minutes, want["minutes"] > 720 ? 120u : want["minutes"].get<std::uint32_t>()) << got.id;
        EXPECT_EQ(iso(got.date_local), want["date_local"]) << got.id;
        EXPECT_EQ(got.start_time_local, want["start_local"]) << got.id;
        EXPECT_EQ(got.end_time_local, want["end_local"]) << got.id;
    }
}

TEST(CalendarPeers, ToDosBecomeTasksWithStepsNotesAndRepeats) {
    ASSERT_TRUE(peers().is_object()) << "the peer script did not run";
    testing::Catalogue catalogue;
    const auto* berlin = base::find_time_zone("Europe/Berlin");
    // The day and the instant are given apart and differ: the instant falls on 19 February 2025. A
    // time taken from options.now can thus be told from one made out of the day.
    const ImportOptions options{berlin, *domain::new_civil_date(2025, 3, 1), testing::at(1'740'000'000)};
    // With "auto" the importer has to find the format from the text itself; the format key below
    // shows what it chose.
    auto parsed = parse_import(catalogue.texts, "auto", peers()["todos"].get<std::string>(), options);
    ASSERT_TRUE(parsed) << fmt_import_error(parsed.error());
    EXPECT_EQ(parsed->format_key, "apple_reminders");
    ASSERT_EQ(parsed->tasks.size(), 4u);
    const auto& trip = parsed->tasks[0];
    EXPECT_EQ(trip.task.title, "Plan trip; pack, go");
    EXPECT_EQ(trip.task.device_id, "importer-apple-reminders");
    EXPECT_EQ(trip.list_name, "Errands");
    EXPECT_EQ(trip.tag_names, (std::vector<std::string>{"Travel", "Home"}));
    EXPECT_EQ(trip.task.emotional_weight, domain::EmotionalWeight::high_energy);
    EXPECT_EQ(trip.task.horizon, domain::Horizon::upcoming);
    EXPECT_EQ(trip.task.due_date, testing::at(1'746'223'199));  // 2025-05-02 23:59:59 in Berlin
    ASSERT_EQ(trip.task.subtasks.size(), 2u);
    EXPECT_EQ(trip.task.subtasks[0].title, "Book hotel");
    EXPECT_FALSE(trip.task.subtasks[0].is_completed);
    EXPECT_EQ(trip.task.subtasks[1].title, "Pack bags");
    EXPECT_TRUE(trip.task.subtasks[1].is_completed);
    // This is 1 April 2025, 10:00 UTC, or noon in Berlin.
    EXPECT_EQ(trip.task.subtasks[1].completed_at, testing::at(1'743'501'600));
    // The step's due time cannot live on a step: it is kept in the notes.
    ASSERT_TRUE(trip.task.description);
    EXPECT_TRUE(trip.task.description->starts_with("Two lines\nof notes\n\n")) << *trip.task.description;
    EXPECT_NE(trip.task.description->find("Book hotel"), std::string::npos) << *trip.task.description;

    const auto& plants = parsed->tasks[1];
    EXPECT_EQ(plants.list_name, "Home");
    EXPECT_EQ(plants.task.do_date, domain::new_civil_date(2025, 4, 5));
    EXPECT_EQ(plants.task.scheduled_time, "09:15");
    ASSERT_TRUE(plants.task.recurrence_rule);
    EXPECT_EQ(plants.task.recurrence_rule->display_text, "Every week");
    // Three weekly steps after the do date of 5 April, so the series holds four days: 5, 12, 19
    // and 26 April.
    EXPECT_EQ(plants.task.recurrence_rule->until_date, domain::new_civil_date(2025, 4, 26));

    EXPECT_EQ(parsed->tasks[2].task.status, domain::TaskStatus::let_go);
    // The let-go time is the moment of the import as passed in the options, not a reading of the
    // clock.
    EXPECT_EQ(parsed->tasks[2].task.let_go_at, options.now);
    EXPECT_EQ(parsed->tasks[2].task.emotional_weight, domain::EmotionalWeight::low_energy);

    const auto& rent = parsed->tasks[3];
    EXPECT_EQ(rent.task.title, "Pay rent");
    // The title equals the first line of the description, which is still kept whole. The due text
    // could not be read as a date, so it follows after a blank line under its own label.
    EXPECT_EQ(rent.task.description, "Pay rent\nby transfer\n\nDUE: someday soon");
    ASSERT_FALSE(parsed->warnings.empty());
    EXPECT_EQ(parsed->warnings[0].id, "import-warning-kept-in-notes");
    // The two are the step's due time in the trip's notes and the due text in the rent's. The
    // argument is built as a 64-bit integer so that it compares equal to the stored one.
    EXPECT_EQ(parsed->warnings[0].args.at("count"), LocalizedMessage::Value(std::int64_t{2}));
}

}  // namespace
}  // namespace orvane::archive
