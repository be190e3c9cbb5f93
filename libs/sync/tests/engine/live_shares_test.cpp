// What the realtime channel reads of this computer's shares: the topics it
// joins and whom a member's activity names.
#include "orvane/sync/engine/live_shares.hpp"

#include <gtest/gtest.h>

#include "../identity_fixture.hpp"

namespace orvane::sync {
namespace {

// Each test fills a fresh task database with shares and compares what the two readers derive from
// it: the set of topics to join, or the JSON that tells of a member's activity. add_share writes
// the share's state and, when members are given, its roster in the same share_work call. The
// readers then see only what the database holds, so a case differs from another by its rows and
// arguments alone.
void add_share(db::Database& db, std::string stream, std::string status, std::string local,
               std::vector<db::ShareMember> members = {}) {
    // The store keeps no row of another status text, as its check refuses one.
    auto parsed = db::parse_share_status(status);
    if (!parsed) return;
    db::ShareState s;
    s.stream_id = std::move(stream);
    s.kind = db::ShareKind::list;
    s.local_id = std::move(local);
    s.status = *parsed;
    ASSERT_TRUE(db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
        TRY(w.insert_share_state(s, "2026-01-01T00:00:00+00:00"));
        if (!members.empty()) {
            const std::vector<std::uint8_t> roster{1}, sig{2};
            TRY(w.store_share_roster(s.stream_id, 1, roster, sig, "2026-01-01T00:00:00+00:00", members));
        }
        return true;
    }));
}

TEST(LiveShares, TopicsAreTheLiveSharesThenTheUserInByteOrder) {
    testing::IdentityFixture f;
    // With no share stored, the user's own topic is still there.
    EXPECT_EQ(live_topics_of(f.db, "u"), (std::set<std::string>{"orvane-user:u"}));
    add_share(f.db, "c", "stopped", "list-c");
    add_share(f.db, "a", "active", "list-a");
    // The capital letter makes this another status text, so stream d must give no topic.
    add_share(f.db, "d", "Active", "list-d");
    add_share(f.db, "b", "pending_key", "list-b");
    add_share(f.db, "e", "left", "list-e");
    const std::set<std::string> want{"orvane-stream:a", "orvane-stream:b", "orvane-user:u"};
    EXPECT_EQ(live_topics_of(f.db, "u"), want);
    // An empty user id keeps the user topic, with nothing after its colon. It is the last entry
    // because "orvane-stream:" sorts before "orvane-user:".
    EXPECT_EQ(*live_topics_of(f.db, "").rbegin(), "orvane-user:");
}

TEST(LiveShares, ActivityNamesTheListAndAMemberOfItsStream) {
    testing::IdentityFixture f;
    add_share(f.db, "s", "active", "list-1",
              {{"owner-id", "Ada", db::ShareRole::owner, std::nullopt, std::nullopt},
               {"nameless", std::nullopt, db::ShareRole::viewer, std::nullopt, std::nullopt}});
    struct Case {
        std::string stream, user;
        bool editing;
        std::optional<nlohmann::json> payload;
    };
    // A member without a name gives a null name rather than no payload, and editing false reads as
    // "adding". An empty payload is expected when the user or the stream is unknown here.
    const std::vector<Case> cases{
        {"s", "owner-id", true,
         nlohmann::json{{"list_id", "list-1"}, {"kind", "list"}, {"user_id", "owner-id"}, {"name", "Ada"},
                        {"activity", "editing"}}},
        {"s", "nameless", false,
         nlohmann::json{{"list_id", "list-1"}, {"kind", "list"}, {"user_id", "nameless"}, {"name", nullptr},
                        {"activity", "adding"}}},
        {"s", "stranger", true, std::nullopt},     // not among the stream's members
        {"other", "owner-id", true, std::nullopt},  // no share of that stream here
    };
    for (const auto& c : cases) {
        EXPECT_EQ(live_activity_payload(f.db, c.stream, c.user, c.editing), c.payload) << c.stream << " " << c.user;
    }
}

}  // namespace
}  // namespace orvane::sync
