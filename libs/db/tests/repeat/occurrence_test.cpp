/*
 * Moves hand-built repeating tasks to the occurrence that is current on a given day and checks
 * which fields follow. These cases go through a helper that works out the task's series position
 * for a share role and passes it on with a noon clock; an empty result means that nothing had to
 * change. The later cases check the series position by itself, and the marks that tie a day or a
 * deadline to the occurrence it stands for, even when the user has moved it to another date.
 */
#include <gtest/gtest.h>

#include "orvane/base/clock_zone.hpp"
#include "repeat/occurrence.hpp"
#include "repeat/repeat_engine_test_support.hpp"

namespace orvane::db::repeat_engine {
namespace {

using namespace testing;
using domain::Horizon;
using domain::Task;

// Noon on the given day. With no zone the clock counts as UTC, which the Kiritimati case below
// relies on.
RepeatClock clock_on(domain::CivilDate today, const date::time_zone* zone = nullptr) {
    return RepeatClock{{today, *domain::new_civil_time(12, 0, 0)}, today, zone};
}

// n has to be a single digit, since it fills the last place of the id; a longer number would not
// parse, and the result is dereferenced unchecked. The tick and its time are set together from
// done.
domain::Subtask step(int n, std::optional<domain::Timestamp> done) {
    domain::Subtask s;
    s.id = *base::Uuid::parse("00000000-0000-4000-8000-00000000000" + std::to_string(n));
    s.title = "step " + std::to_string(n);
    s.is_completed = done.has_value();
    s.completed_at = done;
    return s;
}

// Without a role the task counts as outside a share. The position is worked out afresh from the
// task on each call, so a moved task can be passed in again.
std::optional<Task> move(const Task& t, domain::CivilDate today, TaskRole role = {},
                         const date::time_zone* zone = nullptr) {
    return task_on_occurrence_now(t, series_position(t, role), clock_on(today, zone), base::Logger::null());
}

TEST(OccurrenceNow, WeeklyRepeatMovesDayDeadlineAndReminder) {
    // 3 March 2025 is a Monday and weekday 1 is Monday. On Wednesday the 5th that occurrence is
    // past, so the day goes to the 10th, and the deadline and reminder shift by the same seven
    // days at their old wall-clock times.
    auto t = repeating(weekly(1), D(2025, 3, 3));
    t.due_local = DT(2025, 3, 3, 17, 0);
    t.due_date = UTC(2025, 3, 3, 17, 0);
    t.reminder_local = DT(2025, 3, 3, 8, 0);
    t.reminder_at = UTC(2025, 3, 3, 8, 0);
    t.subtasks = {step(1, UTC(2025, 3, 3, 9, 0)), step(2, std::nullopt)};
    const auto moved = move(t, D(2025, 3, 5));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->do_date, D(2025, 3, 10));
    EXPECT_EQ(moved->due_local, DT(2025, 3, 10, 17, 0));
    EXPECT_EQ(moved->due_date, UTC(2025, 3, 10, 17, 0));
    EXPECT_EQ(moved->reminder_local, DT(2025, 3, 10, 8, 0));
    EXPECT_EQ(moved->reminder_at, UTC(2025, 3, 10, 8, 0));
    EXPECT_EQ(moved->horizon, Horizon::upcoming);
    EXPECT_EQ(moved->recurrence_metadata.missed_occurrence_date, D(2025, 3, 3));
    EXPECT_EQ(moved->recurrence_metadata.roll_forward_count, 1u);
    for (const auto& s : moved->subtasks) {
        EXPECT_FALSE(s.is_completed);
        EXPECT_FALSE(s.completed_at);
    }
    // A task outside a share whose day is the occurrence itself needs no marks.
    EXPECT_FALSE(moved->series_mark);
    EXPECT_FALSE(moved->day_mark);
    // Moving the moved task again changes nothing.
    EXPECT_FALSE(move(*moved, D(2025, 3, 5)));
}

TEST(OccurrenceNow, ScheduleTable) {
    struct Case {
        const char* name;
        domain::RecurrenceRule rule;
        domain::CivilDate day;
        domain::CivilDate today;
        std::optional<domain::CivilDate> new_day;  // none: nothing moves
        // The occurrence just before new_day, which need not be the day the task stood on.
        std::optional<domain::CivilDate> missed;
    };
    // In the first row today is itself an occurrence, so the task lands on today. Every three days
    // from 26 February gives 1 and 4 March, so on the 3rd the task goes to the 4th and the 1st is
    // the missed one. In the monthly patterns -1 means the last one. With an until date of 4 March
    // already past, the task stops on the 4th instead of going beyond it.
    const Case cases[] = {
        {"daily, two days late", daily(), D(2025, 3, 3), D(2025, 3, 5), D(2025, 3, 5), D(2025, 3, 4)},
        {"every second Monday", weekly(1, 2), D(2025, 3, 3), D(2025, 3, 12), D(2025, 3, 17), D(2025, 3, 3)},
        {"second Tuesday", fixed(domain::PatternMonthlyNth{1, 2, 2, {}}), D(2025, 1, 14), D(2025, 2, 20),
         D(2025, 3, 11), D(2025, 2, 11)},
        {"last Friday across the year end", fixed(domain::PatternMonthlyNth{1, -1, 5, {}}), D(2024, 12, 27),
         D(2025, 1, 2), D(2025, 1, 31), D(2024, 12, 27)},
        {"every three days", daily(3), D(2025, 2, 26), D(2025, 3, 3), D(2025, 3, 4), D(2025, 3, 1)},
        {"last day of the month over February", fixed(domain::PatternMonthlyDays{1, {-1}}), D(2025, 1, 31),
         D(2025, 2, 10), D(2025, 2, 28), D(2025, 1, 31)},
        {"leap-year February end", fixed(domain::PatternMonthlyDays{1, {-1}}), D(2024, 1, 31), D(2024, 2, 5),
         D(2024, 2, 29), D(2024, 1, 31)},
        {"until date passed: last occurrence", fixed(domain::PatternDaily{1}, D(2025, 3, 4)), D(2025, 3, 2),
         D(2025, 3, 10), D(2025, 3, 4), D(2025, 3, 3)},
        {"today is the day", weekly(1), D(2025, 3, 10), D(2025, 3, 10), std::nullopt, std::nullopt},
        {"day ahead", weekly(1), D(2025, 3, 17), D(2025, 3, 10), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto t = repeating(c.rule, c.day);
        const auto moved = move(t, c.today);
        if (!c.new_day) {
            EXPECT_FALSE(moved) << c.name;
            continue;
        }
        ASSERT_TRUE(moved) << c.name;
        EXPECT_EQ(moved->do_date, c.new_day) << c.name;
        EXPECT_EQ(moved->recurrence_metadata.missed_occurrence_date, c.missed) << c.name;
        // A new day before today still counts as today, as in the until row: 4 March seen from the
        // 10th.
        EXPECT_EQ(moved->horizon, *c.new_day > c.today ? Horizon::upcoming : Horizon::today) << c.name;
    }
}

// Each task is nine days late, so it is not the date that holds it back: the first has no fixed
// dates, the second is completed and the third has lost its rule.
TEST(OccurrenceNow, NothingMovesWithoutAFixedScheduleOrWhenDone) {
    auto after = repeating(after_completion(3), D(2025, 3, 1));
    EXPECT_FALSE(move(after, D(2025, 3, 10)));
    auto done = repeating(daily(), D(2025, 3, 1));
    done.status = domain::TaskStatus::completed;
    EXPECT_FALSE(move(done, D(2025, 3, 10)));
    auto plain = repeating(daily(), D(2025, 3, 1));
    plain.recurrence_rule.reset();
    EXPECT_FALSE(move(plain, D(2025, 3, 10)));
}

// Same dates as the weekly case at the top, but on a parked horizon only the day moves. The old
// missed day is cleared, the count stays at 4 instead of rising to 5, and the ticked step is not
// reopened.
TEST(OccurrenceNow, ParkedHorizonForgetsTheMissedDayAndKeepsSteps) {
    auto t = repeating(weekly(1), D(2025, 3, 3), Horizon::someday);
    t.recurrence_metadata.missed_occurrence_date = D(2025, 2, 24);
    t.recurrence_metadata.roll_forward_count = 4;
    t.subtasks = {step(1, UTC(2025, 3, 3, 9, 0))};
    const auto moved = move(t, D(2025, 3, 5));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->do_date, D(2025, 3, 10));
    EXPECT_EQ(moved->horizon, Horizon::someday);
    EXPECT_FALSE(moved->recurrence_metadata.missed_occurrence_date);
    EXPECT_EQ(moved->recurrence_metadata.roll_forward_count, 4u);
    EXPECT_TRUE(moved->subtasks[0].is_completed);
}

// The count is an unsigned 32-bit value already at its maximum, where one more would wrap to 0.
// The day still moves.
TEST(OccurrenceNow, CountStopsAtItsLargestValue) {
    auto t = repeating(daily(), D(2025, 3, 3));
    t.recurrence_metadata.roll_forward_count = 4'294'967'295u;
    const auto moved = move(t, D(2025, 3, 5));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->recurrence_metadata.roll_forward_count, 4'294'967'295u);
}

TEST(OccurrenceNow, StepsDoneUpToTheMissedDayOpenAgain) {
    // The series already sits past its missed day; only old ticks reopen.
    auto t = repeating(weekly(1), D(2025, 3, 10));
    t.recurrence_metadata.missed_occurrence_date = D(2025, 3, 3);
    // The two ticks lie on either side of midnight after the missed day: 23:00 on the 3rd still
    // belongs to it and reopens, 08:00 on the 4th does not. The day stays put, so the steps alone
    // make this a move.
    t.subtasks = {step(1, UTC(2025, 3, 3, 23, 0)), step(2, UTC(2025, 3, 4, 8, 0))};
    const auto moved = move(t, D(2025, 3, 10));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->do_date, D(2025, 3, 10));
    EXPECT_FALSE(moved->subtasks[0].is_completed);
    EXPECT_TRUE(moved->subtasks[1].is_completed);
}

TEST(OccurrenceNow, TaskZoneAheadOfTheSystemZoneIsAlreadyLate) {
    // Noon UTC on Tuesday 2025-03-04 is already Wednesday at UTC+14.
    auto t = repeating(weekly(2), D(2025, 3, 4));
    t.time_zone = "Pacific/Kiritimati";
    const auto moved = move(t, D(2025, 3, 4));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->do_date, D(2025, 3, 11));
    // With no zone of its own the task follows the clock, where it is still the 4th and the
    // occurrence is today's.
    t.time_zone.reset();
    EXPECT_FALSE(move(t, D(2025, 3, 4)));
}

TEST(OccurrenceNow, PinnedDeadlineIsReadAgainAcrossADaylightChange) {
    // A 09:00 Berlin deadline is 08:00 UTC in March before the change and
    // 07:00 UTC after it.
    auto t = repeating(weekly(1), D(2025, 3, 24));
    t.time_zone = "Europe/Berlin";
    t.due_local = DT(2025, 3, 24, 9, 0);
    t.due_date = UTC(2025, 3, 24, 8, 0);
    // The change falls on 30 March. Adding seven days to the UTC instant would give 08:00 UTC,
    // which is 10:00 in Berlin by then, so the instant has to be worked out again from the local
    // time.
    const auto moved = move(t, D(2025, 3, 26));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->due_local, DT(2025, 3, 31, 9, 0));
    EXPECT_EQ(moved->due_date, UTC(2025, 3, 31, 7, 0));
}

// A collaborator's move changes their own day only. The deadline goes with the series and stays on
// the 3rd, and the day mark records that the day now stands for the occurrence of the 10th.
TEST(OccurrenceNow, MemberSeriesStaysWhileTheOverdueDayMoves) {
    auto t = repeating(weekly(1), D(2025, 3, 3));
    t.due_local = DT(2025, 3, 3, 17, 0);
    const auto moved = move(t, D(2025, 3, 5), ShareRole::collaborator);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->do_date, D(2025, 3, 10));
    EXPECT_EQ(moved->due_local, DT(2025, 3, 3, 17, 0));
    EXPECT_FALSE(moved->series_mark);
    ASSERT_TRUE(moved->day_mark);
    EXPECT_EQ(moved->day_mark->on, D(2025, 3, 10));
}

TEST(OccurrenceNow, OwnerPutOffHoldsTheSeriesUntilItEnds) {
    auto t = repeating(weekly(1), D(2025, 3, 12));
    // The owner has put off the occurrence of Monday the 10th until the 14th, while the day itself
    // is set to the 12th.
    t.series_mark = domain::SeriesMark{D(2025, 3, 10), std::nullopt, D(2025, 3, 10),
                                       domain::PutOff{D(2025, 3, 10), D(2025, 3, 14)}};
    // The last day of the put-off is included. A move may or may not come back on these days; what
    // counts is that the series stays on the 10th.
    for (int day = 11; day <= 14; ++day) {
        const auto moved = move(t, D(2025, 3, day), ShareRole::owner);
        if (moved) {
            EXPECT_EQ(moved->series_mark->on, D(2025, 3, 10)) << day;
        }
    }
    // One day after the put-off ends, both the series and the day go on to the next Monday.
    const auto moved = move(t, D(2025, 3, 15), ShareRole::owner);
    ASSERT_TRUE(moved);
    ASSERT_TRUE(moved->series_mark);
    EXPECT_EQ(moved->series_mark->on, D(2025, 3, 17));
    EXPECT_EQ(moved->do_date, D(2025, 3, 17));
}

TEST(SeriesPosition, OutsideAShareMarksSpeakOnlyForTheirValues) {
    auto t = repeating(weekly(1), D(2025, 3, 12));
    // The mark was written for the day 12 March and says that it stands for the occurrence of the
    // 10th, so the position reads the 10th although the task shows the 12th.
    t.day_mark = domain::DayMark{D(2025, 3, 12), D(2025, 3, 10), std::nullopt, D(2025, 3, 10)};
    auto p = series_position(t, std::nullopt);
    EXPECT_EQ(p.series_occurrence, D(2025, 3, 10));
    EXPECT_EQ(p.day_occurrence, D(2025, 3, 10));
    EXPECT_EQ(p.reminder_base, D(2025, 3, 10));
    // A mark written for another day says nothing.
    t.do_date = D(2025, 3, 13);
    p = series_position(t, std::nullopt);
    EXPECT_EQ(p.series_occurrence, D(2025, 3, 13));
    // Without an absolute reminder the mark's reminder base still stands.
    EXPECT_EQ(p.reminder_base, D(2025, 3, 10));

    // The deadline base follows the series mark only for its own deadline.
    t.due_local = DT(2025, 3, 14, 9, 0);
    t.series_mark = domain::SeriesMark{D(2025, 3, 10), DT(2025, 3, 14, 9, 0), D(2025, 3, 10), std::nullopt};
    EXPECT_EQ(series_position(t, std::nullopt).deadline_base, D(2025, 3, 10));
    // The mark names a deadline on the 14th, so it no longer applies, and the base falls back to
    // the task's day, the 13th.
    t.due_local = DT(2025, 3, 15, 9, 0);
    EXPECT_EQ(series_position(t, std::nullopt).deadline_base, D(2025, 3, 13));
}

TEST(SeriesPosition, OwnerPutsOffAnOccurrenceByMovingTheDay) {
    auto t = repeating(weekly(1), D(2025, 3, 12));
    // The series is on the 10th and the day on the 12th. For the owner that gap is a put-off from
    // the 10th until the 12th; for a collaborator the same gap means nothing to the series.
    t.series_mark = domain::SeriesMark{D(2025, 3, 10), std::nullopt, D(2025, 3, 10), std::nullopt};
    const auto owner = series_position(t, ShareRole::owner);
    EXPECT_EQ(owner.day_occurrence, D(2025, 3, 10));
    EXPECT_EQ(owner.put_off, (domain::PutOff{D(2025, 3, 10), D(2025, 3, 12)}));
    EXPECT_FALSE(series_position(t, ShareRole::collaborator).put_off);
    const auto mark = owner_put_off_mark(t, D(2025, 3, 11), false);
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->put_off, (domain::PutOff{D(2025, 3, 10), D(2025, 3, 12)}));
    // Past its until date the put-off is no longer refreshed.
    EXPECT_FALSE(owner_put_off_mark(t, D(2025, 3, 13), false));
}

// With no day set, the occurrence is the pattern's Monday before the Wednesday deadline, and the
// series is held there until the deadline's own date.
TEST(SeriesPosition, SharedDeadlineWithoutADayHoldsOnThePatternDay) {
    auto t = repeating(weekly(1), D(2025, 3, 10));
    t.do_date.reset();
    t.due_local = DT(2025, 3, 12, 9, 0);
    const auto p = series_position(t, ShareRole::owner);
    EXPECT_EQ(p.series_occurrence, D(2025, 3, 10));
    EXPECT_EQ(p.deadline_base, D(2025, 3, 10));
    EXPECT_EQ(p.hold_date, D(2025, 3, 12));
    EXPECT_FALSE(p.day_occurrence);
}

// The last date is taken when there is no first date, when the first two are equal, or when both
// pairs are the same distance apart: 10 to 12 and 12 to 14. With 11 the second span is three days
// against two, so the first date is kept.
TEST(SeriesMarks, CarriedDateTable) {
    const auto a = D(2025, 3, 10), b = D(2025, 3, 12), c = D(2025, 3, 14), d = D(2025, 3, 12);
    EXPECT_EQ(carried_date(std::nullopt, b, c, d), d);
    EXPECT_EQ(carried_date(a, a, c, d), d);
    EXPECT_EQ(carried_date(a, b, c, D(2025, 3, 12)), D(2025, 3, 12));  // both spans two days
    EXPECT_EQ(carried_date(a, b, c, D(2025, 3, 11)), a);
}

TEST(SeriesMarks, MarksAreMadeOnlyWhenTheySaySomething) {
    auto t = repeating(weekly(1), D(2025, 3, 10));
    fresh_series_fields(t, std::nullopt);
    EXPECT_FALSE(t.series_mark);
    EXPECT_FALSE(t.day_mark);

    t.due_local = DT(2025, 3, 14, 9, 0, 0, 500'000'000);
    // With no day left, the deadline's date becomes the occurrence. Outside a share it is taken as
    // it is, though the 14th is a Friday and the rule says Monday.
    t.do_date.reset();
    fresh_series_fields(t, std::nullopt);
    ASSERT_TRUE(t.series_mark);
    EXPECT_EQ(t.series_mark->on, D(2025, 3, 14));
    EXPECT_EQ(t.series_mark->due, DT(2025, 3, 14, 9, 0));  // fraction dropped

    // In a share both marks are written even when the day is the pattern's own, unlike the first
    // task here.
    auto shared = repeating(weekly(1), D(2025, 3, 10));
    fresh_series_fields(shared, ShareRole::collaborator);
    ASSERT_TRUE(shared.series_mark);
    ASSERT_TRUE(shared.day_mark);
    EXPECT_EQ(shared.day_mark->on, D(2025, 3, 10));
}

}  // namespace
}  // namespace orvane::db::repeat_engine
