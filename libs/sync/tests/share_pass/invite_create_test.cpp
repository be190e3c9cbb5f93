// An invite's stream against a scripted backend, when a pass here tied
// another share of the account's to the item after the invite read it, or
// kept that other share of the item and stopped the invite's.
#include "orvane/sync/share_pass/invite_create.hpp"

#include <algorithm>

#include <gtest/gtest.h>

#include "orvane/testing/make_list.hpp"
#include "orvane/vault/share.hpp"

#include "account_holder_fixture.hpp"
#include "cycle_fixture.hpp"
#include "identity_fixture.hpp"

namespace orvane::sync {
namespace {

constexpr const char* kNow = "2026-01-01T00:00:00+00:00";

// Lists the streams in the order their stops were sent. An empty result means that no stop reached
// the server.
std::vector<std::string> stopped_streams(const testing::CycleFixture& f) {
    std::vector<std::string> stopped;
    for (const auto& r : f.server.log())
        if (r.target == "/rest/v1/rpc/orvane_stream_stop")
            stopped.push_back(nlohmann::json::parse(r.body)["p_stream"].get<std::string>());
    return stopped;
}

TEST(InviteNewStream, AShareTiedToTheItemMeanwhileIsTheOneTheInviteLetsInto) {
    struct Case {
        const char* what;
        std::optional<db::ShareStatus> other;  // the item's share recorded since it was read
        // Read only when other has a value, so the case without a share leaves both empty.
        std::optional<db::ShareRole> other_role;
        const char* stream;                     // the invite's, or the code it answers
        // Whether the stream begun for the invite has to be ended on the server because another
        // share already holds the item.
        bool new_one_stopped;
    } cases[] = {
        {"nothing meanwhile: the new stream is the item's", std::nullopt, std::nullopt, "new-stream", false},
        {"another computer's share, taken up here", db::ShareStatus::active, db::ShareRole::owner, "their-stream", true},
        {"another computer's, its key still to come", db::ShareStatus::pending_key, db::ShareRole::owner,
         "their-stream", true},
        {"a stopped share is replaced", db::ShareStatus::stopped, db::ShareRole::owner, "new-stream", false},
    };
    for (const auto& c : cases) {
        // This fixture brings the server, transport, token and logs; the one after it brings the
        // local database and keys.
        testing::CycleFixture f;
        testing::IdentityFixture local;
        auto account = vault::generate_identity();
        ASSERT_TRUE(account);
        const auto mine = vault::public_identity_of(*account);
        auto list = orvane::testing::make_list(local.db, "Trip", "#112233");
        ASSERT_TRUE(list);
        InviteArgs invite;
        invite.kind = db::ShareKind::list;
        invite.local_id = list->id.to_string();
        if (c.other) {
            // The recorded share carries the account's own public identity and user id, so the
            // cases with a share differ in its status alone.
            const auto pub = vault::encode_public_identity(mine);
            db::ShareState theirs{.stream_id = "their-stream",
                                  .kind = db::ShareKind::list,
                                  .local_id = invite.local_id,
                                  .role = *c.other_role,
                                  .owner_id = "user-1",
                                  .owner_public = {pub.begin(), pub.end()},
                                  .status = *c.other};
            // Written before record_new_stream runs, with nothing told to the invite: it stands
            // for a pass that recorded the share after the item was read.
            ASSERT_TRUE(local.db.share_work([&](db::ShareWork& w) { return w.insert_share_state(theirs, kNow); }));
        }
        f.server.script("/rest/v1/rpc/orvane_stream_stop", {{200, {}, std::chrono::milliseconds(0), R"({"ok":true})"}});
        const ShareSession s{.db = local.db, .keys = &local.keys, .transport = &f.transport, .token = &f.token,
                             .user_id = "user-1", .device_id = "dev-1"};

        // The item's share has to be looked up again while recording. An active or pending_key one
        // wins: their-stream is returned and new-stream is stopped. A stopped one gives way, so
        // new-stream is recorded in its place and no stop is sent.
        auto recorded = record_new_stream(s, db::ShareKind::list, invite, "new-stream", mine, f.logs.logger());
        ASSERT_TRUE(recorded) << c.what << ": " << recorded.error().code();
        EXPECT_EQ(recorded->stream_id, c.stream) << c.what;
        EXPECT_EQ(recorded->local_id, invite.local_id) << c.what;
        EXPECT_EQ(stopped_streams(f), c.new_one_stopped ? std::vector<std::string>{"new-stream"}
                                                        : std::vector<std::string>{})
            << c.what;
        std::optional<db::ShareState> held;
        ASSERT_TRUE(local.db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
            // Looked up by item and not by stream, so the row that holds the list must be the very
            // stream that was answered.
            held = TRY(w.find_share_state_by_local(db::ShareKind::list, invite.local_id));
            return {};
        }));
        ASSERT_TRUE(held) << c.what;
        EXPECT_EQ(held->stream_id, c.stream) << c.what;
    }
}

// The pass that settles two shares of one list begun at once on two computers
// keeps one; when it keeps the other's while this invite seeks its key, the
// server refuses the key of the stream stopped, and the invite lets into the
// share kept.
TEST(InviteStreamKey, AShareKeptOverTheInvitesWhileItsKeyIsSoughtIsTheOneInvited) {
    struct Case {
        const char* what;
        bool kept_other;  // the pass kept the other computer's share meanwhile
    } cases[] = {{"the invite's own share was stopped for another", true},
                 {"the key is refused with nothing settled", false}};
    for (const auto& c : cases) {
        testing::CycleFixture f;
        testing::IdentityFixture local;
        testing::AccountHolderFixture held;
        const vault::Identity& account = held.account;
        AccountIdentityHolder& holder = held.holder;
        const auto mine = vault::public_identity_of(account);
        const auto pub = vault::encode_public_identity(mine);
        auto list = orvane::testing::make_list(local.db, "Trip", "#112233");
        ASSERT_TRUE(list);
        InviteArgs invite;
        invite.kind = db::ShareKind::list;
        invite.local_id = list->id.to_string();
        // Both shares are of one list and one account; only stream and status vary. The hook
        // further down uses this too, from within the server's reply.
        auto share = [&](const char* stream, db::ShareStatus status) {
            return db::ShareState{.stream_id = stream,
                                  .kind = db::ShareKind::list,
                                  .local_id = invite.local_id,
                                  .role = db::ShareRole::owner,
                                  .owner_id = "user-1",
                                  .owner_public = {pub.begin(), pub.end()},
                                  .status = status};
        };
        // The invite's share is already recorded but has no key yet, so start_or_find_stream goes
        // on to seek a key and does not begin another stream.
        ASSERT_TRUE(local.db.share_work(
            [&](db::ShareWork& w) { return w.insert_share_state(share("mine", db::ShareStatus::pending_key), kNow); }));
        // The other computer's first key of its share, sealed to the account.
        auto theirs_key = vault::generate_key();
        ASSERT_TRUE(theirs_key);
        // The account seals to its own public identity and signs with its own identity, as both
        // computers belong to it. The stream, user and epoch 1 given here must match those in the
        // row below.
        auto sealed = vault::seal_share_for_member(*theirs_key, {"theirs", "user-1", "user-1", 1}, mine, account);
        ASSERT_TRUE(sealed);
        const nlohmann::json their_row = nlohmann::json::array(
            {{{"stream_id", "theirs"}, {"epoch", 1}, {"recipient_id", "user-1"},
              {"sealed", vault::base64_encode(sealed->sealed)}, {"sig", vault::base64_encode(sealed->signature)}}});
        // Fetches are answered in order. The first finds no key, which leads the invite to put one
        // of its own; the second, after that put was refused, finds the key of the share kept.
        f.server.script("/rest/v1/orvane_share_keys", {{200, {}, std::chrono::milliseconds(0), "[]"},
                                                       {200, {}, std::chrono::milliseconds(0), their_row.dump()}});
        testing::ScriptedReply refused{403, {}, std::chrono::milliseconds(0),
                                       R"({"code":"42501","message":"only the owner hands out keys"})"};
        // The hook runs while the put is being answered, so the shares change places after the
        // invite has read its own and before it learns of the refusal. No earlier point would
        // bring about this overlap.
        if (c.kept_other)
            refused.before = [&] {
                // What the settling pass leaves: the other share holds the list, this one is gone.
                auto settled = local.db.share_work([&](db::ShareWork& w) -> db::DbResult<bool> {
                    // The old stream's rows go before the insert, as both shares are for the same
                    // list.
                    TRY(w.delete_share_stream_rows("mine"));
                    TRY(w.insert_share_state(share("theirs", db::ShareStatus::active), kNow));
                    return true;
                });
                ASSERT_TRUE(settled);
            };
        // Scripted after the hook is attached: the braces copy the reply, and a hook set later
        // would not be in the copy.
        f.server.script("/rest/v1/rpc/orvane_share_key_put", {refused});
        const ShareSession s{.db = local.db, .keys = &local.keys, .transport = &f.transport, .token = &f.token,
                             .user_id = "user-1", .device_id = "dev-1"};

        // With the other share kept, the path is: no key for mine, a put refused with 403, a new
        // look at the item's share, then the key of theirs.
        auto stream = start_or_find_stream(s, holder, invite, mine, f.logs.logger());
        if (!c.kept_other) {
            ASSERT_FALSE(stream) << c.what;
            // Nothing took the share's place, so the refusal is the invite's answer and must not
            // be hidden by a retry.
            EXPECT_EQ(stream.error().code(), "SYNC_REFUSED") << c.what;
            continue;
        }
        ASSERT_TRUE(stream) << c.what << ": " << stream.error().code();
        EXPECT_EQ(stream->stream_id, "theirs");
        EXPECT_EQ(stream->epoch, 1u);
        // The stream id alone would not show which key is used. The bytes must be those the other
        // computer sealed, not those of the key made for the refused put.
        EXPECT_TRUE(std::ranges::equal(stream->key.span(), theirs_key->span()));
    }
}

}  // namespace
}  // namespace orvane::sync
