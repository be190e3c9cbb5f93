/*
 * Checks how tasks' local times and instants are brought back in step when the system zone is
 * given or changes. Each test writes raw task columns, runs the retiming for a zone key, and reads
 * the columns back. The key and the zone provider are set separately, so a test that moves the
 * system zone must change both. The memo made in SetUp lasts for one test and lets a second run
 * with the same key be skipped.
 */
#include "orvane/base/clock_zone.hpp"
#include "orvane/testing/settable_time_zone.hpp"
#include "schema/read_indexes.hpp"
#include "uow_fixture.hpp"

namespace orvane::db::testing {
namespace {

// Each case runs on a file without the read indexes and on one with them:
// the timed tasks are then found through their own index.
class RetimeTest : public UowPoolDb, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // The base SetUp comes first: conn and db are used right after it.
        UowPoolDb::SetUp();
        if (GetParam()) ASSERT_OK(ensure_read_indexes(conn));
        db.retime_memo = std::make_shared<RetimeMemo>();
    }
    RetimeOutcome run(const char* key) {
        auto r = retime_floating_tasks(db, std::string(key), conv);
        EXPECT_TRUE(r) << to_string(r.error());
        return *r;
    }
    // A skipped run gives -1, which no expected count can match, so it is not mistaken for a run
    // that wrote 0 rows.
    std::int64_t written(const char* key) {
        auto r = run(key);
        EXPECT_TRUE(std::holds_alternative<RetimeRan>(r));
        return std::holds_alternative<RetimeRan>(r) ? std::get<RetimeRan>(r).written : -1;
    }
    // set is pasted into the statement as SQL assignments, so one call can fill several columns.
    void timed(const char* id, const char* set) {
        insert_task(conn, id);
        ASSERT_OK(conn.execute(std::string("UPDATE tasks SET ") + set + " WHERE id = ?1", id));
    }
    // column may be any SQL expression; the tests use coalesce to turn NULL into a text they can
    // compare.
    std::string col(const char* id, const char* column) {
        return text_of(conn, std::string("SELECT ") + column + " FROM tasks WHERE id = '" + id + "'");
    }

    // zones must stay declared before conv, which is built from it: members are initialized in
    // order of declaration.
    base::SettableTimeZoneProvider zones{std::string("Europe/Berlin")};
    ZoneConversions conv = tz_zone_conversions(zones);
};

TEST_P(RetimeTest, FloatingTimesFollowTheirZoneAndTheSystemZone) {
    const char* kFloat = "10000000-0000-4000-8000-0000000000f1";
    const char* kNoLocal = "10000000-0000-4000-8000-0000000000f2";
    const char* kSameZ = "10000000-0000-4000-8000-0000000000f3";
    const char* kLead = "10000000-0000-4000-8000-0000000000f4";
    const char* kLeadNoDay = "10000000-0000-4000-8000-0000000000f5";
    const char* kBadLocal = "10000000-0000-4000-8000-0000000000f6";
    const char* kDone = "10000000-0000-4000-8000-0000000000f7";
    timed(kFloat, "due_local = '2026-03-02T09:00:00', due_date = '2026-03-02T08:00:00+00:00'");
    timed(kNoLocal, "due_date = '2026-03-02T08:00:00+00:00', time_zone = 'America/New_York'");
    timed(kSameZ, "due_date = '2026-03-02T08:00:00Z', due_local = '2026-03-02T09:00:00'");
    timed(kLead, "reminder_lead_minutes = 30, do_date = '2026-03-02', time_zone = 'UTC'");
    timed(kLeadNoDay, "reminder_lead_minutes = 30, reminder_at = '2026-03-02T08:00:00+00:00', "
                      "reminder_local = '2026-03-02T09:00:00'");
    timed(kBadLocal, "due_local = 'soon', reminder_lead_minutes = NULL, due_date = NULL, "
                     "reminder_at = '2026-03-02T08:00:00+00:00', reminder_local = '2026-03-02T09:00:00'");
    timed(kDone, "status = 'completed', due_local = '2026-03-02T09:00:00'");

    // The four are kNoLocal, kLead, kLeadNoDay and kBadLocal. kFloat is already right, as 09:00 in
    // Berlin in winter is 08:00 UTC, and kDone is completed.
    EXPECT_EQ(written("Europe/Berlin"), 4);
    EXPECT_EQ(col(kNoLocal, "due_local"), "2026-03-02T03:00:00");
    EXPECT_EQ(col(kNoLocal, "due_date"), "2026-03-02T08:00:00+00:00");
    EXPECT_EQ(col(kSameZ, "due_date"), "2026-03-02T08:00:00Z");  // same instant: left as it is
    // The task has a day but no time; 08:30 is the 30-minute lead counted back from 09:00.
    EXPECT_EQ(col(kLead, "reminder_local"), "2026-03-02T08:30:00");
    EXPECT_EQ(col(kLead, "reminder_at"), "2026-03-02T08:30:00+00:00");
    EXPECT_EQ(col(kLeadNoDay, "coalesce(reminder_at, 'none') || coalesce(reminder_local, 'none')"), "nonenone");
    EXPECT_EQ(col(kBadLocal, "coalesce(due_local, 'none')"), "none");
    EXPECT_EQ(col(kDone, "coalesce(due_date, 'none')"), "none");
    // Retiming leaves version, updated_at and the outbox untouched, so it does not pass for an
    // edit by the user.
    EXPECT_EQ(count("SELECT count(*) FROM tasks WHERE version <> 1 OR updated_at <> '2026-01-01T00:00:00+00:00'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM outbox"), 0);

    EXPECT_TRUE(std::holds_alternative<RetimeSkipped>(run("Europe/Berlin")));
    zones.set("Asia/Tokyo");
    EXPECT_EQ(written("Asia/Tokyo"), 3);  // the three without a zone of their own
    // 09:00 in Tokyo, nine hours ahead of UTC, is midnight UTC: the local time stays and the
    // instant moves.
    EXPECT_EQ(col(kFloat, "due_date"), "2026-03-02T00:00:00+00:00");
}

TEST_P(RetimeTest, UnknownZoneOrGapLeavesTheRowAlone) {
    const char* kUnknown = "10000000-0000-4000-8000-0000000000e1";
    const char* kGap = "10000000-0000-4000-8000-0000000000e2";
    timed(kUnknown, "due_local = '2026-03-02T09:00:00', time_zone = 'Nowhere/City'");
    // On 2026-03-29 Berlin clocks jump from 02:00 to 03:00, so 02:30 does not exist and has no
    // instant.
    timed(kGap, "due_local = '2026-03-29T02:30:00', time_zone = 'Europe/Berlin'");
    EXPECT_EQ(written("Europe/Berlin"), 0);
    EXPECT_EQ(col(kUnknown, "coalesce(due_date, 'none')"), "none");
    EXPECT_EQ(col(kGap, "coalesce(due_date, 'none')"), "none");
}

INSTANTIATE_TEST_SUITE_P(ReadIndexes, RetimeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Indexed" : "Plain"; });

}  // namespace
}  // namespace orvane::db::testing
