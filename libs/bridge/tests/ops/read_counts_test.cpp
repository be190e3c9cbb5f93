/*
 * Checks that counts noted in memory by ReadTracker become one "read" activity row per client and
 * day once flushed, and that tasks_in_read_answer finds how many tasks a tool's answer shows. The
 * first test notes, flushes and then reads the stored rows back through rows(); the second needs
 * no stored data.
 */
#include "ops/op_fixture.hpp"
#include "orvane/bridge/read_counts.hpp"

namespace orvane::bridge::ops {
namespace {

using nlohmann::json;

class ReadCounts : public testing::OpTest {
protected:
    // client, day, count of every read row, oldest first.
    std::vector<std::tuple<std::string, std::string, std::int64_t>> rows() {
        std::vector<std::tuple<std::string, std::string, std::int64_t>> out;
        EXPECT_TRUE(database->agent_read([&](db::AgentWork& w) -> db::DbResult<void> {
            // Only activity ids 1 to 200 are asked for, so a test that writes more rows than that
            // would not see the later ones here.
            std::vector<std::int64_t> ids(200);
            for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<std::int64_t>(i + 1);
            for (const auto& r : TRY(w.activity_rows(ids)))
                if (r.action == "read")
                    out.emplace_back(r.client_id, *r.entity_id, json::parse(*r.undo_json)["count"].get<std::int64_t>());
            return {};
        }));
        return out;
    }
    // The result is dereferenced unchecked, so d must be a real day of December, 1 to 31.
    domain::CivilDate day(int d) { return *domain::new_civil_date(2025, 12, d); }
    domain::Timestamp now() { return domain::timestamp_now(clock); }
};

TEST_F(ReadCounts, SavesOneRowPerClientAndDayAndAddsToItLater) {
    ReadTracker reads;
    EXPECT_FALSE(reads.flush(*database, now()));  // nothing read, nothing saved
    reads.note("writer", day(29), 3);
    reads.note("writer", day(28), 1);
    reads.note("reader", day(29), 2);
    reads.note("writer", day(29), 4);
    // A count of 0 leaves the reader's total at 2.
    reads.note("reader", day(29), 0);
    EXPECT_TRUE(reads.flush(*database, now()));
    EXPECT_FALSE(reads.flush(*database, now()));  // what was saved is not saved again
    using R = std::tuple<std::string, std::string, std::int64_t>;
    // The writer's 29 December is 3 + 4 = 7. Rows are expected by client and then by day, not in
    // the order they were noted.
    EXPECT_EQ(rows(), (std::vector<R>{{"reader", "2025-12-29", 2}, {"writer", "2025-12-28", 1}, {"writer", "2025-12-29", 7}}));
    reads.note("writer", day(29), 5);
    EXPECT_TRUE(reads.flush(*database, now()));
    // The second flush adds to the stored row, 7 + 5 = 12, so there are still three rows.
    EXPECT_EQ(std::get<2>(rows()[2]), 12);
    EXPECT_EQ(rows().size(), 3u);
}

TEST_F(ReadCounts, ReadToolsCountTheTasksTheirAnswersShow) {
    const struct {
        std::string_view tool;
        json answer;
        std::uint64_t tasks;
    } cases[] = {
        {"get_task", {{"id", "x"}}, 1},
        {"search_tasks", {{"items", {1, 2, 3}}}, 3},
        {"today", {{"tasks", {1, 2}}, {"suggested", {3}}}, 3},
        {"upcoming", {{"items", json::array()}}, 0},
        {"create_tasks", {{"results", {1}}}, 0},
    };
    // For "today" both lists count, 2 + 1 = 3, while create_tasks gives 0 although its answer
    // holds one result.
    for (const auto& c : cases) EXPECT_EQ(tasks_in_read_answer(c.tool, c.answer), c.tasks) << c.tool;
}

}  // namespace
}  // namespace orvane::bridge::ops
