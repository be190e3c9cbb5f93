/*
 * Checks the small task computations: version and clock stamping, effective dates, nearness, day
 * load, name comparison, pace ratio, provider names and dates from parsed fields. Inputs are built
 * in place by short lambdas or tables, and time comes from a manual clock or fixed timestamps, so
 * results do not depend on when the tests run. Many expectations sit on a limit, such as
 * saturation or the smallest sample count.
 */
#include "orvane/domain/task_helpers.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "orvane/base/clock_zone.hpp"

using namespace orvane::domain;

namespace {

Timestamp at(std::int64_t seconds) { return Timestamp::from_unix(seconds).value(); }
CivilDate day(int y, int m, int d) { return new_civil_date(y, m, d).value(); }

// 2024-03-01T23:30:00Z
constexpr std::int64_t kMarch1Late = 1709335800;

// The stamp reads as milliseconds, counter and device. The clock is ahead of the old 900, so its
// time is taken, the counter restarts at 0000 and "home" is kept.
TEST(TouchTask, StampsVersionAndClock) {
    orvane::base::ManualClock clock(std::chrono::system_clock::time_point{std::chrono::milliseconds{1'700'000'000'123}});
    Task t;
    t.version = 4;
    t.hlc_timestamp = "900:0003:home";
    touch_task(t, clock);
    EXPECT_EQ(t.version, 5u);
    EXPECT_EQ(t.updated_at.unix_millis(), 1'700'000'000'123);
    EXPECT_EQ(t.hlc_timestamp, "1700000000123:0000:home");

    // At its maximum the version stays put instead of wrapping to 0. An empty stamp has no device
    // to carry over, so the new one ends after the counter.
    t.version = std::numeric_limits<std::uint64_t>::max();
    t.hlc_timestamp = "";
    touch_task(t, clock);
    EXPECT_EQ(t.version, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(t.hlc_timestamp, "1700000000123:0000");
    touch_task(t, clock);  // same millisecond: the counter moves
    EXPECT_EQ(t.hlc_timestamp, "1700000000123:0001");
}

// Holds the same assertions as the test of this name in task_dates_test.cpp, so a changed date
// rule has to be updated in both places.
TEST(TaskDates, EffectiveDateAndHorizonTest) {
    const auto* plus_one = orvane::base::find_time_zone("Europe/Paris");  // UTC+1 in March
    ASSERT_NE(plus_one, nullptr);

    Task t;
    t.horizon = Horizon::inbox;
    t.due_date = at(kMarch1Late);
    EXPECT_EQ(task_effective_date(t, plus_one), day(2024, 3, 2));
    EXPECT_EQ(task_effective_date(t, nullptr), day(2024, 3, 1));
    t.time_zone = "UTC";
    EXPECT_EQ(task_effective_date(t, plus_one), day(2024, 3, 1));
    t.time_zone = "Not/AZone";
    EXPECT_EQ(task_effective_date(t, plus_one), day(2024, 3, 2));

    t.do_date = day(2024, 5, 1);
    EXPECT_EQ(task_effective_date(t, nullptr), day(2024, 5, 1));
    EXPECT_TRUE(task_horizon_date_test(t, day(2024, 4, 30), nullptr));
    EXPECT_FALSE(task_horizon_date_test(t, day(2024, 5, 1), nullptr));

    t.horizon = Horizon::someday;
    EXPECT_EQ(task_effective_date(t, nullptr), std::nullopt);
    EXPECT_FALSE(task_horizon_date_test(t, day(2000, 1, 1), nullptr));

    Task bare;
    bare.horizon = Horizon::upcoming;
    EXPECT_TRUE(task_horizon_date_test(bare, day(2024, 1, 1), nullptr));
    bare.due_date = at(0);  // the due date plays no part for upcoming
    EXPECT_TRUE(task_horizon_date_test(bare, day(2024, 1, 1), nullptr));
    bare.horizon = Horizon::inbox;
    bare.due_date.reset();
    EXPECT_FALSE(task_horizon_date_test(bare, day(2024, 1, 1), nullptr));
    // A do date in 2030 does not help here: the today horizon fails the test, whereas inbox with a
    // later do date passes above.
    bare.horizon = Horizon::today;
    bare.do_date = day(2030, 1, 1);
    EXPECT_FALSE(task_horizon_date_test(bare, day(2024, 1, 1), nullptr));
}

TEST(TaskDates, NearWithinFortyEightHours) {
    Task t;
    EXPECT_FALSE(task_is_near(t, at(0)));
    t.due_date = at(172800);
    EXPECT_TRUE(task_is_near(t, at(0)));
    EXPECT_FALSE(task_is_near(t, at(-1)));
    EXPECT_TRUE(task_is_near(t, at(10'000'000)));  // overdue
    Task urgent;
    urgent.is_urgent_alarm = true;
    EXPECT_TRUE(task_is_near(urgent, at(0)));
    // The due time equals now at the top of the range, so the 48-hour window must not overflow.
    t.due_date = Timestamp::max();
    EXPECT_TRUE(task_is_near(t, Timestamp::max()));
}

// Only the four active, undeleted tasks count; either of the 100-minute ones would push the total
// past 130. A task without an estimate gets a default that depends on its emotional weight.
TEST(DayLoad, CountsActiveTasksWithDefaults) {
    auto task = [](TaskStatus s, std::optional<std::uint32_t> est, std::optional<EmotionalWeight> w, bool del = false) {
        Task t;
        t.status = s;
        t.estimated_minutes = est;
        t.emotional_weight = w;
        t.is_deleted = del;
        return t;
    };
    std::vector<Task> tasks{
        task(TaskStatus::active, std::nullopt, EmotionalWeight::quick_win),
        task(TaskStatus::active, std::nullopt, EmotionalWeight::high_energy),
        task(TaskStatus::active, std::nullopt, std::nullopt),
        task(TaskStatus::active, 0, EmotionalWeight::heavy_admin),
        task(TaskStatus::completed, 100, std::nullopt),
        task(TaskStatus::active, 100, std::nullopt, true),
    };
    // A capacity of 0 is replaced by 330. The last member is capacity minus the third argument but
    // at least 60: 300 - 280 leaves 20 and 300 - 900 is negative, so both give 60.
    EXPECT_EQ(estimate_day_load(tasks, 0, 0), (DayLoad{130, 330, 0, 330}));
    EXPECT_EQ(estimate_day_load(tasks, 300, 280), (DayLoad{130, 300, 280, 60}));
    EXPECT_EQ(estimate_day_load(tasks, 300, 900), (DayLoad{130, 300, 900, 60}));

    // The sum exceeds 32 bits by five and must stop at the maximum; wrapping would report 4
    // minutes.
    std::vector<Task> huge{task(TaskStatus::active, 4294967295u, std::nullopt),
                           task(TaskStatus::active, 5, std::nullopt)};
    EXPECT_EQ(estimate_day_load(huge, 0, 0).total_minutes, 4294967295u);
    EXPECT_EQ(default_task_minutes(EmotionalWeight::low_energy), 20u);
    EXPECT_EQ(default_task_minutes(EmotionalWeight::medium_energy), 45u);
}

// Runs of whitespace, including tabs and no-break spaces, shrink to one space but never vanish, so
// "HomeOffice" stays distinct from "home office". Hyphens are kept. Folding turns the sharp s into
// "ss", and a composed accent equals its combining form.
TEST(NameKey, CollapsesFoldsAndNormalises) {
    struct Case { const char* a; const char* b; bool equal; };
    const Case cases[] = {
        {"Groceries", "  groceries ", true},
        {"Stra\u00dfe", "STRASSE", true},
        {"caf\u00e9", "cafe\u0301", true},
        {"Home  Office", "home office", true},
        {"HomeOffice", "home office", false},
        {"Home\tOffice", "home\u00a0office", true},
        {"   ", "", true},
        {"deep-work", "deep work", false},
    };
    for (const auto& c : cases) EXPECT_EQ(names_equal(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(name_key("  Deep \n Work "), "deep work");
}

// At least five valid samples are needed, so four give no ratio. The median of 1, 1, 2, 2, 2 is 2,
// and a ratio of 10/40 is raised to the floor of 0.5. In the mixed list below, 481 of 200 minutes
// fails just the 480 limit, and four valid samples remain.
TEST(PaceRatio, MedianOfValidSamples) {
    auto entry = [](std::optional<std::uint32_t> est, std::optional<std::uint32_t> act) {
        CompletionLogEntry e;
        e.estimated_minutes = est;
        e.actual_minutes = act;
        return e;
    };
    auto ratio = [&](std::vector<CompletionLogEntry> v) { return estimate_pace_ratio(v); };

    EXPECT_EQ(ratio({entry(10, 10), entry(10, 10), entry(10, 20), entry(10, 20)}), std::nullopt);
    EXPECT_EQ(ratio({entry(10, 10), entry(10, 10), entry(10, 20), entry(10, 20), entry(10, 20)}), 2.0f);
    EXPECT_EQ(ratio({entry(40, 10), entry(40, 10), entry(40, 10), entry(40, 10), entry(40, 10)}), 0.5f);
    // An even count averages the two middle ratios.
    EXPECT_EQ(ratio({entry(10, 10), entry(10, 10), entry(10, 20), entry(10, 20), entry(10, 30), entry(10, 30)}),
              2.0f);
    // Not samples: actual over 480, over four times the estimate, zero or missing values.
    EXPECT_EQ(ratio({entry(200, 481), entry(10, 50), entry(0, 10), entry(10, 0), entry(std::nullopt, 10),
                     entry(10, 10), entry(10, 10), entry(10, 10), entry(10, 10)}),
              std::nullopt);
    // Only the newest 60 samples count.
    std::vector<CompletionLogEntry> many(60, entry(10, 30));
    // The newest entries come first. Over all 160 the median would be 1, so getting 3 proves that
    // the 100 older ones are left out.
    many.insert(many.end(), 100, entry(10, 10));
    EXPECT_EQ(ratio(many), 3.0f);
}

TEST(ProviderName, TrimsAndLowers) {
    struct Case { const char* in; const char* out; };
    // An empty name and "offline" both mean "heuristic". Lowering also covers letters outside
    // ASCII.
    const Case cases[] = {{"", "heuristic"}, {"  Offline ", "heuristic"}, {"OpenAI", "openai"}, {"ollama ", "ollama"},
                          {"\u00c9X", "\u00e9x"}};
    for (const auto& c : cases) EXPECT_EQ(normalize_provider(c.in), c.out);
}

TEST(ParsedFieldsDate, ChecksPresenceRangeAndWeekday) {
    ParsedFields f;
    f.year = 2024;
    f.month = 2;
    EXPECT_EQ(date_from_parsed_fields(f).error(), TimeParseError::not_enough());
    f.day = 30;
    EXPECT_EQ(date_from_parsed_fields(f).error(), TimeParseError::out_of_range());
    f.day = 29;
    EXPECT_EQ(date_from_parsed_fields(f).value(), day(2024, 2, 29));
    // Weekdays count from 0 for Monday here, unlike the 1 to 7 of the schedule patterns. A weekday
    // that contradicts the date is an error of its own, not ignored.
    f.weekday = 3;  // Thursday
    EXPECT_EQ(date_from_parsed_fields(f).value(), day(2024, 2, 29));
    f.weekday = 0;
    EXPECT_EQ(date_from_parsed_fields(f).error(), TimeParseError::impossible());
    // Cleared so that the old mismatch cannot hide the error of the date itself.
    f.weekday.reset();
    f.year = 262'143;
    EXPECT_EQ(date_from_parsed_fields(f).error(), TimeParseError::out_of_range());
}

}  // namespace
