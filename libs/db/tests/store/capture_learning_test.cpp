/*
 * Checks the counts of accepted and rejected suggestions kept for each pairing of feature, field
 * and value. Recording a signal first fades the stored counts by their age and then adds the new
 * ones, so the tests plant rows with chosen stamps and compare the sums. The rest covers writes
 * that must change nothing, a failure part-way through several features, and loading and removing
 * pairings.
 */
#include <gtest/gtest.h>

#include "store/capture_learning.hpp"
#include "store/store_ops_fixture.hpp"

namespace orvane::db {
namespace {

using namespace testing;

class CaptureLearning : public PooledStore {
protected:
    // Writes the row directly, because the recording function would stamp it with the present time
    // and leave no age to fade.
    void stored(const char* feature, double accepted, double rejected, const char* updated_at) {
        ASSERT_OK(raw().execute("INSERT INTO capture_signals (feature, field, value, accepted, rejected, updated_at) "
                                "VALUES (?1, 'list', 'Home', ?2, ?3, ?4)",
                                feature, accepted, rejected, updated_at));
    }
    // Formatting to four decimals lets the faded floating-point counts be compared as exact text.
    std::string column(const char* what, const char* feature) {
        return text(std::string("SELECT printf('%.4f', ") + what + ") FROM capture_signals WHERE feature = '" +
                    feature + "'");
    }
    const std::vector<std::string> one{"laundry"};
};

TEST_F(CaptureLearning, CountsFadeByTheirOwnHalfLives) {
    // Now is 2025-03-05T12:00:00Z: 45 and 90 days back, and a future stamp.
    stored("laundry", 4, 0, "2025-01-19T12:00:00+00:00");
    stored("taxes", 0, 4, "2024-12-05T12:00:00+00:00");
    stored("future", 2, 2, "2025-04-01T00:00:00+00:00");
    stored("broken", 5, 1, "last tuesday");
    // After 45 days the 4 accepted have halved to 2, and the new one makes 3.
    ASSERT_OK(store_record_capture_signal(db, one, "list", "Home", 1, 0));
    EXPECT_EQ(column("accepted", "laundry"), "3.0000");
    // Rejections fade more slowly: the 4 take 90 days to halve to 2, and one more makes 3.
    ASSERT_OK(store_record_capture_signal(db, std::vector<std::string>{"taxes"}, "list", "Home", 0, 1));
    EXPECT_EQ(column("rejected", "taxes"), "3.0000");
    // Neither row fades. A stamp in the future must not make counts grow, so 2 becomes 3, and an
    // unreadable stamp leaves 5 to become 6. The write also replaces the unreadable stamp with the
    // present time, so fading can start from there.
    ASSERT_OK(store_record_capture_signal(db, std::vector<std::string>{"future", "broken"}, "list", "Home", 1, 1));
    EXPECT_EQ(column("accepted", "future"), "3.0000");
    EXPECT_EQ(column("accepted", "broken"), "6.0000");
    EXPECT_EQ(text("SELECT updated_at FROM capture_signals WHERE feature = 'broken'"), "2025-03-05T12:00:00+00:00");
}

TEST_F(CaptureLearning, NewPairingsAndNothingToCount) {
    ASSERT_OK(store_record_capture_signal(db, std::vector<std::string>{"a", "b", "c"}, "weight", "quick_win", 1, 0));
    EXPECT_EQ(count("SELECT count(*) FROM capture_signals WHERE accepted = 1 AND rejected = 0"), 3);
    // With both counts zero, or with no features, the call succeeds without adding a row, so the
    // total stays at 3.
    ASSERT_OK(store_record_capture_signal(db, std::vector<std::string>{"d"}, "weight", "quick_win", 0, 0));
    ASSERT_OK(store_record_capture_signal(db, {}, "weight", "quick_win", 1, 1));
    EXPECT_EQ(count("SELECT count(*) FROM capture_signals"), 3);
}

TEST_F(CaptureLearning, AFailingWriteCountsNoFeature) {
    ASSERT_OK(raw().execute_batch(
        "CREATE TRIGGER refuse_third BEFORE INSERT ON capture_signals WHEN NEW.feature = 'c' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The trigger objects to c alone, yet a and b must not be stored either: one call counts for
    // all its features or for none.
    EXPECT_FALSE(store_record_capture_signal(db, std::vector<std::string>{"a", "b", "c"}, "list", "Home", 1, 0));
    EXPECT_EQ(count("SELECT count(*) FROM capture_signals"), 0);
}

TEST_F(CaptureLearning, LoadingForgettingAndDeleting) {
    EXPECT_TRUE(load_capture_learning(db, {})->empty());
    ASSERT_OK(store_record_capture_signal(db, std::vector<std::string>{"milk", "bread"}, "list", "Shopping", 2, 0));
    ASSERT_OK(store_record_capture_signal(db, std::vector<std::string>{"milk"}, "list", "Home", 0, 1));
    // Loading goes by feature: milk brings both its pairings, eggs has none and adds nothing, and
    // bread is left out because it wasn't asked for.
    const auto loaded = load_capture_learning(db, std::vector<std::string>{"milk", "eggs"});
    ASSERT_OK(loaded);
    EXPECT_EQ(loaded->size(), 2u);
    EXPECT_TRUE(load_capture_learning(db, std::vector<std::string>{"eggs"})->empty());

    ASSERT_OK(store_forget_capture_signal(db, "milk", "list", "Home"));
    // Forgetting a pairing that doesn't exist succeeds and removes nothing, so the pairing of milk
    // with Shopping is the one left.
    ASSERT_OK(store_forget_capture_signal(db, "milk", "list", "Nowhere"));
    EXPECT_EQ(count("SELECT count(*) FROM capture_signals WHERE feature = 'milk'"), 1);
    ASSERT_OK(delete_capture_signals(db));
    EXPECT_EQ(count("SELECT count(*) FROM capture_signals"), 0);
}

}  // namespace
}  // namespace orvane::db
