// At each start, approvals whose work was still running when the program
// closed are settled, so no agent is told forever that it still runs.
#include <gtest/gtest.h>

#include "orvane/base/clock.hpp"
#include "orvane/testing/manual_clock.hpp"
#include "program_run.hpp"

namespace orvane::shell {
namespace {

using testing::ProgramRun;

// Two runs share one folder: the first leaves three decided requests behind, the second must
// settle the running one as it starts and leave the other two alone.
TEST(AgentRequestsAtStart, RunningApprovalsAreSettledAndOthersKept) {
    testing::TempFolder folder;
    // The clock is never advanced, so both runs see the same time and nothing here depends on a
    // request growing old.
    base::ManualClock clock{std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000))};
    const auto now = domain::Timestamp::from_time_point(clock.now());
    std::vector<std::string> ids;
    {
        // The block closes this run before the next one opens the folder.
        ProgramRun run(folder.path(), clock);
        auto db = run.database();
        db::ApiClient client;
        client.id = "sharer";
        client.name = "Sharer";
        client.created_at = now;
        ASSERT_TRUE(db.insert_api_client(client));
        // What each approval left: still running, finished, and refused.
        const std::pair<const char*, const char*> rows[] = {
            {"done", R"({"status":"running"})"}, {"done", R"({"invite_id":"i1"})"}, {"denied", R"({"code":"X"})"}};
        auto stored = db.agent_work(db::agent_actor("Sharer"), [&](db::AgentWork& w) -> db::DbResult<bool> {
            for (const auto& [status, result] : rows) {
                // The payload carries n as 0, 1 and 2, which makes the three requests distinct.
                auto q = TRY(w.queue_confirmation("sharer", "share_list", "{\"n\":" + std::to_string(ids.size()) + "}",
                                                  now));
                // Ids are kept in row order, so the results read later line up with the expected
                // list.
                ids.push_back(q.request->id);
                EXPECT_TRUE(TRY(w.decide_confirmation(q.request->id, status, result, now)));
            }
            return true;
        });
        ASSERT_TRUE(stored && *stored);
    }
    // Building the second run is the step under test; no command is called before the results are
    // read.
    ProgramRun run(folder.path(), clock);
    std::vector<std::optional<std::string>> results;
    auto read = run.database().agent_work(db::agent_actor("Sharer"), [&](db::AgentWork& w) -> db::DbResult<bool> {
        for (const auto& id : ids) results.push_back(TRY(w.load_confirmation(id, false, now))->result_json);
        return false;
    });
    ASSERT_TRUE(read);
    // Just the first result changes, from running to the interrupted error. The finished and the
    // refused one must come back exactly as stored.
    const std::vector<std::optional<std::string>> expected = {
        R"({"error":"SHARE_INTERRUPTED"})", R"({"invite_id":"i1"})", R"({"code":"X"})"};
    EXPECT_EQ(results, expected);
}

}  // namespace
}  // namespace orvane::shell
