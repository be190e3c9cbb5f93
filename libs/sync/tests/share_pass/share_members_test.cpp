// The owner's members pass against a scripted backend: a pass that read the
// share before another pass of the program made its key and first roster.
#include <gtest/gtest.h>

#include "orvane/sync/share_pass/share_members.hpp"
#include "orvane/sync/share_store/share_rows.hpp"
#include "orvane/vault/roster.hpp"

#include "account_holder_fixture.hpp"
#include "cycle_fixture.hpp"
#include "identity_fixture.hpp"

namespace orvane::sync {
namespace {

// Runs the owner's members pass once per case and judges it by the roster versions it posted. The
// share row is stored and also handed to the pass as a value read beforehand. In the second case a
// first roster is then stored, so that value no longer matches the database. What the pass makes
// of this shows in the server's log, which roster_puts filters.
constexpr const char* kStream = "stream-1";
constexpr const char* kNow = "2026-01-01T00:00:00+00:00";

// The target has to match exactly, so reads of the orvane_rosters table are left out. The bodies
// keep the order of the log.
std::vector<nlohmann::json> roster_puts(const testing::CycleFixture& f) {
    std::vector<nlohmann::json> puts;
    for (const auto& r : f.server.log())
        if (r.target == "/rest/v1/rpc/orvane_roster_put") puts.push_back(nlohmann::json::parse(r.body));
    return puts;
}

TEST(StreamMembers, APassThatFindsTheKeyMadeMeanwhileFollowsTheRosterStoredWithIt) {
    struct Case {
        const char* what;
        bool stored_meanwhile;  // the other pass put and stored the first roster after this one read
        std::vector<std::int64_t> put_versions;
    } cases[] = {
        {"nothing happened since the read", false, {1}},
        {"another pass made the key and its roster", true, {}},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so the stored roster, the scripted answers and the log of one
        // do not reach the next.
        testing::CycleFixture f;
        testing::IdentityFixture local;
        testing::AccountHolderFixture held;
        const vault::Identity& account = held.account;
        AccountIdentityHolder& holder = held.holder;

        // This value is not read again after the roster is stored below, which is what makes it
        // stale in the second case.
        db::ShareState read;
        read.stream_id = kStream;
        read.local_id = "list-1";
        read.role = db::ShareRole::owner;
        read.owner_id = "user-1";
        const auto pub = vault::encode_public_identity(vault::public_identity_of(account));
        read.owner_public.assign(pub.begin(), pub.end());
        ASSERT_TRUE(local.db.share_work([&](db::ShareWork& w) { return w.insert_share_state(read, kNow); }));
        if (c.stored_meanwhile) {
            // The stored bytes and the signature must come from the same roster value, version 1
            // under the owner's own public identity.
            const vault::Roster first{kStream, 1, "user-1", vault::public_identity_of(account), {}};
            const auto text = share_store::roster_to_json(first).dump();
            const std::vector<std::uint8_t> bytes(text.begin(), text.end());
            const auto sig = vault::sign_roster(first, account);
            ASSERT_TRUE(sig);
            ASSERT_TRUE(local.db.share_work([&](db::ShareWork& w) {
                return w.store_share_roster(kStream, 1, bytes, *sig, kNow, {});
            }));
        }
        // In the second case the claim on the key is refused with epoch_taken, as for a pass that
        // came too late.
        const char* claim = c.stored_meanwhile ? R"({"ok":false,"reason":"epoch_taken"})" : R"({"ok":true})";
        f.server.script("/rest/v1/rpc/orvane_share_key_put", {{200, {}, std::chrono::milliseconds(0), claim}});
        f.server.script("/rest/v1/orvane_share_keys", {{200, {}, std::chrono::milliseconds(0), "[]"}});
        f.server.script("/rest/v1/rpc/orvane_roster_put", {{200, {}, std::chrono::milliseconds(0), R"({"ok":true})"}});
        // The server shows no roster in either case, so in the second one version 1 can be found
        // only in the local database.
        f.server.script("/rest/v1/orvane_rosters", {{200, {}, std::chrono::milliseconds(0), "[]"}});
        // The roster put is taken up here, with its people's names.
        f.server.script("/rest/v1/orvane_identities", {{200, {}, std::chrono::milliseconds(0), "[]"}});
        const ShareSession s{.db = local.db, .keys = &local.keys, .transport = &f.transport, .token = &f.token,
                             .user_id = "user-1", .device_id = "dev-1"};

        auto ran = sync_stream_members(s, holder, read, ShareUpdates{}, f.logs.logger());
        ASSERT_TRUE(ran) << c.what << ": " << ran.error().text();
        std::vector<std::int64_t> versions;
        for (const auto& put : roster_puts(f)) versions.push_back(put["p_version"].get<std::int64_t>());
        EXPECT_EQ(versions, c.put_versions) << c.what;
    }
}

}  // namespace
}  // namespace orvane::sync
