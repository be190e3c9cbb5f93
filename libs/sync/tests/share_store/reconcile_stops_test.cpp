// Settling the lists whose own share was stopped, by what is known of each.
#include "orvane/sync/share_store/reconcile_stops.hpp"

#include <gtest/gtest.h>

#include "../identity_fixture.hpp"
#include "orvane/testing/make_list.hpp"

namespace orvane::sync::share_store {
namespace {

constexpr std::string_view kNow = "2026-01-02T00:00:00+00:00";
constexpr std::int64_t kNowMs = 1767312000000;  // kNow

struct Reconcile : ::testing::Test {
    testing::IdentityFixture f;

    void share(const std::string& stream, const std::string& kind, const std::string& local, const char* status,
               std::optional<std::string> group_stream = std::nullopt, const char* created = "2026-01-01T00:00:00+00:00") {
        db::ShareState s;
        s.stream_id = stream;
        s.kind = db::parse_share_kind(kind).value();
        s.local_id = local;
        s.role = db::ShareRole::owner;
        s.status = db::parse_share_status(status).value();
        ASSERT_TRUE(f.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
            TRY(w.insert_share_state(s, created));
            if (group_stream) TRY(w.set_share_group_stream(stream, group_stream));
            return true;
        }));
    }
    // The record of stopped lists: null for a stop of this account's own, "read"
    // for one the account's other computer made that was seen here.
    nlohmann::json entries() {
        return nlohmann::json::parse(f.db.get_meta("share_stopped_lists").value().value_or("{}"));
    }
    void stopped_entry(const std::string& list, bool read) {
        auto all = entries();
        all[list] = read ? nlohmann::json("read") : nlohmann::json(nullptr);
        ASSERT_TRUE(f.db.set_meta("share_stopped_lists", all.dump()));
    }
    bool is_private(const base::Uuid& id) { return (*f.db.get_list(id))->is_private; }
};

TEST_F(Reconcile, StoppedListsGoBackToPersonalSyncOrTurnPrivateInASharedGroup) {
    EXPECT_EQ(reconcile_my_streams(f.db, std::set<std::string>{}, kNowMs, kNow), false);
    auto grouped = *orvane::testing::make_list(f.db, "Grouped", "#111111");
    auto alone = *orvane::testing::make_list(f.db, "Alone", "#222222");
    auto gone = *orvane::testing::make_list(f.db, "Gone", "#333333");
    auto group = *f.db.create_list_group("Home", std::vector<base::Uuid>{grouped.id});
    share("g", "group", group.id.to_string(), "active");
    share("s-grouped", "list", grouped.id.to_string(), "stopped", "g");
    share("s-alone", "list", alone.id.to_string(), "stopped", "");
    stopped_entry(grouped.id.to_string(), false);
    stopped_entry(alone.id.to_string(), true);
    stopped_entry(gone.id.to_string(), false);  // its share row is gone
    auto made_private = reconcile_my_streams(f.db, std::set<std::string>{}, kNowMs, kNow);
    ASSERT_TRUE(made_private) << made_private.error().store_text();
    EXPECT_TRUE(*made_private);
    EXPECT_TRUE(is_private(grouped.id));
    EXPECT_FALSE(is_private(alone.id));
    auto left = entries();
    EXPECT_TRUE(left.contains(grouped.id.to_string()));  // kept, with its privacy clock
    EXPECT_FALSE(left.contains(alone.id.to_string()));
    EXPECT_FALSE(left.contains(gone.id.to_string()));
}

TEST_F(Reconcile, AReadStopWaitsWhileAnotherComputersNewListStreamIsRecent) {
    auto alone = *orvane::testing::make_list(f.db, "Alone", "#222222");
    share("s-alone", "list", alone.id.to_string(), "stopped", "");
    stopped_entry(alone.id.to_string(), true);
    // Another computer's own list stream, not linked here: a placeholder.
    share("p1", "list", "p1", "active", std::nullopt, "2026-01-01T23:58:00+00:00");
    // Without the backend's list every placeholder holds read stops back; with it, only a recent one it still lists.
    ASSERT_TRUE(reconcile_my_streams(f.db, std::nullopt, kNowMs, kNow));
    EXPECT_TRUE(entries().contains(alone.id.to_string()));
    ASSERT_TRUE(reconcile_my_streams(f.db, std::set<std::string>{"p1"}, kNowMs, kNow));
    EXPECT_TRUE(entries().contains(alone.id.to_string()));
    ASSERT_TRUE(reconcile_my_streams(f.db, std::set<std::string>{"p1"}, kNowMs + kRecentPlaceholderMs, kNow));
    EXPECT_FALSE(entries().contains(alone.id.to_string()));
}

}  // namespace
}  // namespace orvane::sync::share_store
