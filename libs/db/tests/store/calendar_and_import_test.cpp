/*
 * Checks two stores that replace or undo data as a unit. For calendar blocks, a whole set is
 * written in place of the old one and read back in order, by day or all together; a failed
 * replacement must leave the old set, and a row that can't be read fails the read. For import
 * batches, the test passes in the roll-back step as a callback and checks that its writes stand
 * only if it succeeds. A last group covers the rule deciding whether a list came from an import.
 */
#include <gtest/gtest.h>

#include "store/calendar_blocks.hpp"
#include "store/import_batches.hpp"
#include "store/store_ops_fixture.hpp"
#include "orvane/domain/time/grammar.hpp"

namespace orvane::db {
namespace {

using namespace testing;

// Builds a half-hour meeting in March 2025 at UTC. The end (1800 seconds on), the duration (30)
// and the local date are all derived from one start, so they agree with each other; nanos moves
// the start by less than a second to test ordering.
domain::CalendarBlock block(std::string id, int day, int hour, int minute, std::uint32_t nanos = 0) {
    const auto date = *domain::new_civil_date(2025, 3, day);
    const auto start = *domain::add_nanos(
        *domain::timestamp_from_civil({date, *domain::new_civil_time(hour, minute, 0)}, 0), nanos);
    return domain::CalendarBlock{std::move(id), "Meeting", start, *domain::add_seconds(start, 1800), "", "", date, 30};
}

std::vector<std::string> ids(const std::vector<domain::CalendarBlock>& blocks) {
    std::vector<std::string> out;
    for (const auto& b : blocks) out.push_back(b.id);
    return out;
}

using CalendarBlocks = PooledStore;

TEST_F(CalendarBlocks, ReplaceAndListByDayThenStart) {
    // The blocks are given out of order. Two of them start within the same second, so that only
    // the half second decides between early and half.
    const std::vector<domain::CalendarBlock> set{block("late", 11, 15, 0), block("half", 10, 9, 0, 500'000'000),
                                                 block("early", 10, 9, 0), block("other", 11, 8, 0)};
    ASSERT_OK(replace_calendar_blocks(db, set));
    EXPECT_EQ(text("SELECT start_at FROM calendar_busy_blocks WHERE id = 'half'"), "2025-03-10T09:00:00.500+00:00");

    const auto day = list_calendar_blocks(db, *domain::new_civil_date(2025, 3, 10));
    ASSERT_OK(day);
    EXPECT_EQ(ids(*day), (std::vector<std::string>{"early", "half"}));
    // Comparing the whole block shows that the half second survives the trip through the text
    // column.
    EXPECT_EQ((*day)[1], set[1]);
    const auto all = list_calendar_blocks(db, std::nullopt);
    ASSERT_OK(all);
    // The day comes before the hour: other starts at 8:00 but on the 11th, so it follows both
    // blocks of the 10th.
    EXPECT_EQ(ids(*all), (std::vector<std::string>{"early", "half", "other", "late"}));
    EXPECT_TRUE(list_calendar_blocks(db, *domain::new_civil_date(2025, 3, 12))->empty());

    // An empty set is a valid replacement and empties the table.
    ASSERT_OK(replace_calendar_blocks(db, {}));
    EXPECT_EQ(count("SELECT count(*) FROM calendar_busy_blocks"), 0);
}

TEST_F(CalendarBlocks, ARepeatedIdFailsAndKeepsTheOldSet) {
    ASSERT_OK(replace_calendar_blocks(db, std::vector{block("a", 10, 9, 0)}));
    // The two blocks differ in day but share an id, so the set can't be stored. Finding a again
    // afterwards shows that the removal of the old set was undone along with the inserts.
    const std::vector<domain::CalendarBlock> twice{block("b", 10, 9, 0), block("b", 11, 9, 0)};
    EXPECT_FALSE(replace_calendar_blocks(db, twice));
    EXPECT_EQ(ids(*list_calendar_blocks(db, std::nullopt)), (std::vector<std::string>{"a"}));
}

TEST_F(CalendarBlocks, AnUnreadableRowFailsTheWholeRead) {
    struct Case {
        const char* column;
        const char* value;
        // The zero-based column that the error must name. It matches the places in block() above:
        // start is 2, end is 3 and the date is 6.
        int index;
    };
    for (const auto& c : {Case{"start_at", "'9am'", 2}, Case{"end_at", "'soon'", 3}, Case{"date_local", "'10/3'", 6}}) {
        // Both rows are written afresh for each case and only b is damaged. The read still fails
        // as a whole instead of returning a alone.
        ASSERT_OK(replace_calendar_blocks(db, std::vector{block("a", 10, 9, 0), block("b", 10, 10, 0)}));
        ASSERT_OK(raw().execute_batch(std::string("UPDATE calendar_busy_blocks SET ") + c.column + " = " + c.value +
                                      " WHERE id = 'b'"));
        const auto r = list_calendar_blocks(db, std::nullopt);
        ASSERT_FALSE(r) << c.column;
        EXPECT_EQ(r.error().column, c.index) << c.column;
    }
    ASSERT_OK(replace_calendar_blocks(db, std::vector{block("a", 10, 9, 0)}));
    // A negative duration, unlike a bad time, doesn't fail the read: -5 comes back as 0, since the
    // field is unsigned.
    ASSERT_OK(raw().execute_batch("UPDATE calendar_busy_blocks SET duration_minutes = -5"));
    EXPECT_EQ(list_calendar_blocks(db, std::nullopt)->at(0).duration_minutes, 0u);
}

using ImportBatches = PooledStore;

TEST_F(ImportBatches, UndoIsAllOrNothing) {
    ASSERT_OK(raw().execute_batch("INSERT INTO import_batches (id, provider, imported_at, task_count, list_count, "
                                  "is_rolled_back) VALUES ('b1', 'todoist', '1970-01-01T00:00:00.000+00:00', 1, 0, 0)"));
    // Marks the batch first and only then returns an error. Finding the flag still 0 afterwards
    // proves that undo_import_batch discards what the callback wrote, and the callback's message
    // reaches the caller unchanged.
    const ImportBatchRollBack refuses = [](UnitOfWork& uow, std::string_view id) -> DbResult<std::uint64_t> {
        TRY(uow.connection().execute("UPDATE import_batches SET is_rolled_back = 1 WHERE id = ?1", id));
        return std::unexpected(DbError::invalid_state("Import batch " + std::string(id) + " has already been rolled back"));
    };
    const auto refused = undo_import_batch(db, "b1", refuses);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "Import batch b1 has already been rolled back");
    EXPECT_EQ(count("SELECT is_rolled_back FROM import_batches"), 0);

    const ImportBatchRollBack removes = [](UnitOfWork& uow, std::string_view id) -> DbResult<std::uint64_t> {
        TRY(uow.connection().execute("UPDATE import_batches SET is_rolled_back = 1 WHERE id = ?1", id));
        return 4;
    };
    // On success the callback's number is handed through as the result and the flag stays set.
    EXPECT_EQ(undo_import_batch(db, "b1", removes), DbResult<std::uint64_t>(4));
    EXPECT_EQ(count("SELECT is_rolled_back FROM import_batches"), 1);
}

TEST(ImportedLists, RecordedOrCreatedSinceTheBatch) {
    const auto at = domain::parse_timestamp_text("2024-03-01T08:00:00Z").value();
    // A recorded list counts whatever its text says, even when that isn't a time. Otherwise the
    // text must be a time no earlier than the given one: 08:00:00 itself counts, 07:59:59 doesn't,
    // and unreadable text counts as no.
    EXPECT_TRUE(list_made_by_import(true, at, "garbage"));
    EXPECT_TRUE(list_made_by_import(false, at, "2024-03-01T08:00:00+00:00"));
    EXPECT_FALSE(list_made_by_import(false, at, "2024-03-01T07:59:59+00:00"));
    EXPECT_FALSE(list_made_by_import(false, at, "yesterday"));
}

}  // namespace
}  // namespace orvane::db
