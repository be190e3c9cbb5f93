// Pulled writes fire the same triggers as local ones: the text search finds
// tasks by their pulled titles (and no longer by the old ones), and the
// children digest the views read equals one built afresh from the tables.
#include "store/task_digest.hpp"
#include "sync/share_pull.hpp"
#include "sync_fixture.hpp"

namespace orvane::db::testing {
namespace {

const std::string A = "11111111-1111-4111-8111-111111111111";
const std::string B = "22222222-2222-4222-8222-222222222222";
const std::string C = "33333333-3333-4333-8333-333333333333";
const std::string SA = "44444444-4444-4444-8444-444444444444";
const std::string SB = "55555555-5555-4555-8555-555555555555";

class RemoteIndexesTest : public SyncDbTest {
protected:
    std::vector<std::string> found(const std::string& words) {
        std::vector<std::string> ids;
        auto r = db->agent_read([&](AgentWork& w) -> DbResult<void> {
            AgentTaskSearch s;
            s.text = words;
            for (const auto& t : TRY(w.search_tasks(s)).tasks) ids.push_back(t.id.to_string());
            std::sort(ids.begin(), ids.end());
            return {};
        });
        EXPECT_TRUE(r) << to_string(r.error());
        return ids;
    }
    // A task whose last child went keeps an empty row, which reads as no row.
    std::string digest() {
        return text("SELECT group_concat(task_id || '=' || coalesce(tags, '~') || '/' || coalesce(steps, '~'), '\n') "
                    "FROM (SELECT * FROM task_children_digest WHERE coalesce(tags, '') <> '' OR coalesce(steps, '') <> '' "
                    "ORDER BY task_id)");
    }
};

TEST_F(RemoteIndexesTest, SearchAndDigestFollowPulledWrites) {
    pull({snapshot_op("task", A, {{"title", "alpha errand"}}, at(0)),
          snapshot_op("task", B, {{"title", "alpha chore"}, {"description", "with notes"}}, at(1)),
          snapshot_op("task", C, {{"title", "gamma"}}, at(2)),
          field_op("task", A, "tags", nlohmann::json::array({"home", "shop"}), at(3)),
          snapshot_op("subtask", SA, {{"task_id", A}, {"title", "first"}}, at(4)),
          snapshot_op("subtask", SB, {{"task_id", B}, {"title", "other"}}, at(5))});
    EXPECT_EQ(found("alpha"), (std::vector{A, B}));

    pull({field_op("task", A, "title", "bravo errand", at(10)), field_op("task", B, "description", "fresh words", at(11)),
          field_op("task", A, "tags", nlohmann::json::array({"shop"}), at(12)),
          field_op("subtask", SA, "title", "renamed", at(13)), field_op("task", C, "deleted", true, at(14))});
    // A withdrawal from a share stream deletes its rows outright.
    auto w = db->apply_share_pull("s1", std::vector{field_op("subtask", SB, "withdrawn", true, at(15))}, 1, kNow, false);
    ASSERT_TRUE(w);

    const struct {
        const char* words;
        std::vector<std::string> ids;
    } cases[] = {{"alpha", {B}}, {"bravo", {A}}, {"fresh", {B}}, {"notes", {}}, {"gamma", {}}};
    for (const auto& c : cases) EXPECT_EQ(found(c.words), c.ids) << c.words;

    const auto kept = digest();
    EXPECT_NE(kept.find("renamed"), std::string::npos);
    ASSERT_TRUE(build_task_digest(connection().get()));
    EXPECT_EQ(digest(), kept);
}

}  // namespace
}  // namespace orvane::db::testing
