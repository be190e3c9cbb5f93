// The account's own tables and keys against a running orvane-server, as two
// computers of one account meet them. Run by account_server_test.py, which
// starts a throwaway server, signs an account up and hands over its
// address, CA and token; skipped without them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <tuple>

#include "../identity_fixture.hpp"
#include "orvane/sync/backend.hpp"
#include "orvane/sync/clients/account_tables.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/engine/sync_status.hpp"
#include "orvane/sync/identity/account_kit.hpp"
#include "orvane/sync/identity/key_check.hpp"
#include "orvane/sync/seal/op_seal.hpp"

namespace orvane::sync {
namespace {

using nlohmann::json;

// An unset variable and an empty one both come back as nullopt, so callers test for one thing
// only.
std::optional<std::string> env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? std::optional<std::string>(v) : std::nullopt;
}

// Members are built in the order they stand and destroyed in reverse. The work guard has to exist
// before the runner thread starts, or io.run() could find nothing to do and return before the
// backend has queued its first operation.
struct Server {
    boost::asio::io_context io;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work{io.get_executor()};
    std::thread runner{[this] { io.run(); }};
    Backend backend{io.get_executor(), BackendSettings::from_environment()};
    Transport transport{backend, nullptr};
    AccountTables tables{transport};
    // Dereferencing an empty optional is undefined behaviour, so a Server may only be made once
    // SetUp has found the token.
    base::SecretString token = base::SecretString::copy_of(*env("ORVANE_TEST_ACCOUNT_TOKEN"));
    std::string user = *env("ORVANE_TEST_ACCOUNT_USER");
    // stop() makes run() return even with operations still pending, and the join must come before
    // the members go: destroying a thread that is still joinable ends the program.
    ~Server() {
        work.reset();
        io.stop();
        runner.join();
    }
};

// One computer: its own database and device keys, the account's ARK.
struct Computer : testing::IdentityFixture {
    VerifiedDeviceCache devices;
    // Declared after devices because it is initialised from it. Tests change its now field to move
    // this computer's clock.
    KeyCheckContext ctx;
    Computer(Server& s, std::string name, vault::Instant now)
        : ctx{db, keys, devices, s.transport, s.token, s.user, std::move(name), now, log} {
        // The device keys are made here so that ours() can load them later; it unwraps the result
        // without a check of its own.
        EXPECT_TRUE(keys.device_keys_or_new(db));
    }
    vault::PublicIdentity ours() { return vault::public_identity_of(keys.load_sync_device_keys(db).value()); }
};

// Publishes a new key for the list, or adopts the one published first.
void publish_or_adopt(Server& s, Computer& c, const std::string& list, const std::string& device_id) {
    // The key is made fresh on each call and wrapped under the account's ARK, so two computers
    // calling this hold different keys until one of them gives way.
    auto wrapped = new_wrapped_list_key(c.keys.ark(), list, 1).value();
    json row = list_key_row_to_json({s.user, list, 1, wrapped, std::nullopt, device_id});
    auto sent = s.transport.send_with_session_retry(
        {"POST", "/rest/v1/orvane_sync_list_keys", &s.token, row, "return=minimal"});
    // The key is stored locally only after the server took the row. A computer that lost the race
    // thus never keeps a key the others don't have.
    if (sent) {
        ASSERT_TRUE(c.keys.store_published_list_key(c.db, list, 1, wrapped));
        return;
    }
    // 409 is the conflict with a row already published for this list and epoch. Any other failure
    // ends the helper here, though the calling test goes on, since ASSERT returns from this
    // function alone.
    ASSERT_EQ(sent.error().status, std::optional<std::uint16_t>(409)) << sent.error().message;
    ASSERT_TRUE(fetch_list_keys(c.ctx));
}

class AccountServer : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running, so no Server is made without its settings.
    void SetUp() override {
        if (!env("ORVANE_BACKEND_URL") || !env("ORVANE_TEST_ACCOUNT_TOKEN"))
            GTEST_SKIP() << "run by account_server_test.py against a running server";
    }
};

// The steps build on each other: the device rows must be verified and the list key shared before
// the second computer can open what the first sealed, and the reinstall and the removal at the end
// work on the rows registered at the start.
TEST_F(AccountServer, TwoComputersShareRowsAndKeys) {
    Server s;
    Computer first(s, "Laptop", {1'800'000'000, 0});
    Computer second(s, "Desk", {1'800'000'100, 0});

    // The account row: none yet, then the one written, checked under the ARK.
    EXPECT_EQ(s.tables.fetch_sync_account(s.token).value(), std::nullopt);
    // The wrap is filler, 72 bytes of value 4 in base64.
    json entry = {{"id", "0b7e8f52-7a39-4d0c-a3b7-2f0e6b1c9d44"}, {"kind", "recovery"},
                  {"created_at", "2026-01-01T00:00:00Z"}, {"wrap", vault::base64_encode(std::vector<std::uint8_t>(72, 4))}};
    auto account = build_account_row(first.vault.ark, s.user, first.vault.vault_id.to_string(),
                                     ark_kcv(first.keys.ark()).value(), entry)
                       .value();
    ASSERT_TRUE(s.transport.send_backend_request({"POST", "/rest/v1/orvane_sync_account", &s.token,
                                                  account_row_to_json(account), "return=minimal"}));
    auto stored = s.tables.fetch_sync_account(s.token).value();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->created_at);
    // The row was built with the first computer's ARK and is checked with the second's, which
    // works because both hold the same one. value() rules out an error, and the comparison rules
    // out a clean "no".
    EXPECT_EQ(account_row_verifies(second.keys.ark(), s.user, *stored).value(), true);

    // Device rows: each computer registers and sees both verified.
    ASSERT_TRUE(check_sync_keys(first.ctx, "dev-1"));
    // The order matters for the count below: the second computer registers last, so its cache sees
    // both rows, while the first's was filled before dev-2 existed.
    ASSERT_TRUE(check_sync_keys(second.ctx, "dev-2"));
    ASSERT_EQ(second.devices.verified().size(), 2u);
    EXPECT_TRUE(device_row_is_ours(second.devices, "dev-1", first.ours()));
    EXPECT_EQ(second.devices.find("dev-1")->name, "Laptop");
    // Registering again leaves the stored row as it was.
    const auto before = s.tables.fetch_devices(s.token).value();
    // The clock jumps 100 million seconds ahead, so that a time written by a second registration
    // would differ from the stored one.
    first.ctx.now = {1'900'000'000, 0};
    ASSERT_TRUE(check_sync_keys(first.ctx, "dev-1"));
    EXPECT_EQ(s.tables.fetch_devices(s.token).value(), before);

    // List keys: published once; the second computer takes the first's.
    publish_or_adopt(s, first, "global", "dev-1");
    // The first computer's row is already there, so this post meets the 409 and takes the fetching
    // branch.
    publish_or_adopt(s, second, "global", "dev-2");
    auto k1 = first.keys.cached_list_key(first.db, "global", 1).value();
    auto k2 = second.keys.cached_list_key(second.db, "global", 1).value();
    // value() above only ruled out an error; a key that is not cached would still be an empty
    // optional.
    ASSERT_TRUE(k1 && k2);
    EXPECT_TRUE(std::ranges::equal(k1->view(), k2->view()));
    auto server_keys = read_list_key_rows(s.transport.send_backend_request(
                                              {"GET", "/rest/v1/orvane_sync_list_keys?select=*", &s.token})
                                              .value())
                           .value();
    // One row after two attempts to publish: the second added nothing, and the creator is still
    // the first computer.
    ASSERT_EQ(server_keys.size(), 1u);
    EXPECT_EQ(server_keys[0].created_by, std::optional<std::string>("dev-1"));

    // What the first seals and signs, the second verifies and opens.
    OpenKeys open;
    second.devices.fill_open_keys(open);
    ASSERT_TRUE(second.keys.fill_open_keys(second.db, open));
    OpPayload payload;
    payload.e = "task";
    payload.id = "6b1f0c1e-9d5c-4b1e-8f4e-2a9c6d3e7f10";
    payload.f = "title";
    payload.val = "Buy bread";
    // The last part of this clock value is the id of the device that signs below.
    payload.hlc = "0000000001-0000-dev-1";
    auto sealed = seal_and_sign_op(payload, "op-1", std::nullopt, *k1, first.keys.load_sync_device_keys(first.db).value(),
                                   "dev-1");
    ASSERT_TRUE(sealed);
    // The row is put together by hand from the sealed operation, in the shape a pull would give.
    // The operation itself is never sent to the server.
    PulledRow pulled{1, sealed->device_id, sealed->op_id, sealed->list_id, sealed->epoch, sealed->hlc,
                     sealed->ciphertext, sealed->sig, {1'800'000'000, 0}};
    // apply needs both halves to work: the signature checked against the first's device row, and
    // the payload opened with the list key the second adopted.
    EXPECT_EQ(open_pulled_row(pulled, open).fate, RowFate::apply);

    // A reinstall under the first's id: a new id, and the live row stays live.
    Computer reinstalled(s, "Laptop", {1'800'000'200, 0});
    // The new Computer made device keys of its own but holds the same ARK, so this check succeeds
    // although the dev-1 row belongs to other keys. Only device_row_is_ours tells the two apart,
    // which is why it must be asked before the id is used.
    ASSERT_TRUE(check_sync_keys(reinstalled.ctx, "dev-1"));
    EXPECT_FALSE(device_row_is_ours(reinstalled.devices, "dev-1", reinstalled.ours()));
    auto fresh = rejoin_sync_device(reinstalled.ctx, reinstalled.devices.rows(), "dev-1", true);
    ASSERT_TRUE(fresh);
    // The taken id stays as the stem and gets a number, so dev-1 becomes dev-1.2.
    EXPECT_EQ(*fresh, "dev-1.2");
    EXPECT_TRUE(device_row_is_ours(reinstalled.devices, "dev-1.2", reinstalled.ours()));
    EXPECT_FALSE(reinstalled.devices.find("dev-1")->revoked_at);

    // Removing a computer marks its row.
    ASSERT_TRUE(s.tables.revoke_device(s.token, "dev-2", vault::Instant::from_time_point(std::chrono::system_clock::now())));
    // The first computer's cache still holds the rows of its last check, from before the removal;
    // it has to read again to see the mark.
    ASSERT_TRUE(load_account_and_check_devices(first.ctx));
    EXPECT_TRUE(first.devices.find("dev-2")->revoked_at);
    EXPECT_FALSE(first.devices.find("dev-1")->revoked_at);
}

// The row may move from an older kit to a newer one but not back, whichever computer asks and
// whether or not its keeper has seen the row before.
TEST_F(AccountServer, TheNewestRecoveryKitHoldsTheAccountRow) {
    Server s;
    Computer replacing(s, "Laptop", {1'800'000'000, 0});
    Computer behind(s, "Desk", {1'800'000'000, 0});
    auto entry = [](std::string id, std::string created) {
        return json{{"id", std::move(id)}, {"kind", "recovery"}, {"created_at", std::move(created)},
                    {"wrap", vault::base64_encode(std::vector<std::uint8_t>(72, 4))}};
    };
    const json old_kit = entry("0b7e8f52-7a39-4d0c-a3b7-2f0e6b1c9d44", "2026-01-01T00:00:00Z");
    const json new_kit = entry("4c2d1e0f-8a7b-4c6d-9e5f-1a2b3c4d5e6f", "2026-06-01T00:00:00Z");
    const std::string vault_id = replacing.vault.vault_id.to_string();
    auto made = build_account_row(replacing.vault.ark, s.user, vault_id, ark_kcv(replacing.keys.ark()).value(), old_kit);
    // Duplicates are ignored because an earlier test may have left a row for this same account.
    // That row's recovery entry has the same id and date as old_kit, so the checks below hold
    // either way.
    ASSERT_TRUE(s.transport.send_backend_request({"POST", "/rest/v1/orvane_sync_account", &s.token,
                                                  account_row_to_json(made.value()),
                                                  "resolution=ignore-duplicates,return=minimal"}));
    // Reads the row anew on each call. The plain auto return type copies the id out, so it doesn't
    // refer into the fetched row, which is gone when the call ends.
    auto entry_id_on_row = [&] { return s.tables.fetch_sync_account(s.token).value()->recovery_entry["id"]; };

    // A write against a MAC the row no longer has changes nothing.
    auto built = build_account_row(replacing.vault.ark, s.user, vault_id, ark_kcv(replacing.keys.ark()).value(), new_kit);
    // The result is the number of rows changed. A MAC that doesn't match gives 0 and not an error,
    // so a caller has to look at the count to know whether its write landed.
    EXPECT_EQ(s.tables.replace_account_row(s.token, "c3RhbGU=", built.value()).value(), 0u);
    EXPECT_EQ(entry_id_on_row(), old_kit["id"]);

    // Three keepers, since one may remember what it saw: stale is used before and after the newer
    // kit is published, and fresh is first used once the newer kit is there.
    AccountKitKeeper ahead, stale, fresh;
    struct Step {
        AccountKitKeeper* keeper;
        Computer* computer;
        const json* kit;
        KitOnRow outcome;
    };
    // In turn: the row already holds the old kit, so nothing changes; the new kit replaces it;
    // offering the new kit again does nothing; then the old kit is offered by a keeper that saw
    // the old row and by one that saw no row at all, and neither writes.
    for (const Step& step : std::vector<Step>{{&stale, &behind, &old_kit, KitOnRow::unchanged},
                                              {&ahead, &replacing, &new_kit, KitOnRow::published},
                                              {&ahead, &replacing, &new_kit, KitOnRow::unchanged},
                                              // The older kit never comes back over the newer one.
                                              {&stale, &behind, &old_kit, KitOnRow::unchanged},
                                              {&fresh, &behind, &old_kit, KitOnRow::unchanged}}) {
        auto kept = step.keeper->keep(s.tables, s.token, step.computer->keys.ark(), s.user, vault_id, *step.kit,
                                      step.computer->log);
        ASSERT_TRUE(kept) << sync_error_label(kept.error());
        EXPECT_EQ(*kept, step.outcome) << (*step.kit)["created_at"];
    }
    EXPECT_EQ(entry_id_on_row(), new_kit["id"]);
    auto row = s.tables.fetch_sync_account(s.token).value();
    // The row was rewritten by one computer's keeper and must still verify under the ARK the other
    // one holds.
    EXPECT_EQ(account_row_verifies(behind.keys.ark(), s.user, *row).value(), true);
}

TEST_F(AccountServer, LinkRequestsMoveThroughTheirStates) {
    Server s;
    // A space and an ampersand: put into a query string unescaped, the ampersand would end the
    // parameter and the later lookups would miss the row.
    const std::string id = "req 1&2";
    json opened = {{"request_id", id},     {"new_device_id", "dev-9"}, {"new_device_name", "New"},
                   {"pake_msg_a", "YQ=="}, {"new_x25519_pub", "eA=="}, {"new_ed25519_pub", "ZQ=="}};
    ASSERT_TRUE(s.transport.send_backend_request(
        {"POST", "/rest/v1/orvane_link_requests", &s.token, opened, "return=minimal"}));
    // value() unwraps the call's own result; the optional inside it says whether there is such a
    // request.
    auto pending = s.tables.get_link_request(s.token, id).value();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->status, LinkRequestStatus::pending);
    // Neither the user, the status nor the expiry was in the posted body, so all three were set on
    // the server's side.
    EXPECT_EQ(pending->user_id, s.user);
    EXPECT_TRUE(pending->expires_at);

    using S = LinkRequestStatus;
    // expected is the state the row must be in for the move to count, and rows is how many rows
    // the move may change: 1 when the state matched, 0 when it didn't.
    struct Move {
        S expected;
        json body;
        std::size_t rows;
    };
    // The first move takes the request from pending to confirming, so the second, which still
    // expects pending, finds no row and changes 0. The third and fourth each start from the state
    // the one before them left.
    const std::vector<Move> moves{
        {S::pending, {{"status", "confirming"}, {"pake_msg_b", "Yg=="}, {"kem_ct", "Yw=="}, {"sealer_device_id", "dev-1"}}, 1},
        // Another computer already moved it on: nothing changes.
        {S::pending, {{"status", "refused"}, {"refusal", "late"}}, 0},
        {S::confirming, {{"status", "confirmed"}, {"confirm_new", "Zg=="}}, 1},
        {S::confirmed, {{"status", "approved"}, {"sealed_ark", "cw=="}, {"sealer_sig", "cA=="}}, 1},
    };
    for (const auto& m : moves) {
        auto moved = s.tables.set_link_request_status(s.token, id, m.expected, m.body);
        ASSERT_TRUE(moved) << m.body.dump() << ": " << moved.error().text();
        EXPECT_EQ(*moved, m.rows) << m.body.dump();
    }
    auto approved = s.tables.get_link_request(s.token, id).value();
    ASSERT_TRUE(approved);
    EXPECT_EQ(approved->status, S::approved);
    EXPECT_EQ(approved->sealed_ark, std::optional<std::string>("cw=="));
    // Still empty, so the move that changed 0 rows didn't leave its refusal text behind either.
    EXPECT_EQ(approved->refusal, std::nullopt);

    // A move the server refuses is a refusal by its rules (403 with a SQL state), not a count.
    auto back = s.tables.set_link_request_status(s.token, id, S::approved, {{"status", "pending"}});
    ASSERT_FALSE(back);
    EXPECT_EQ(back.error().kind, TransportKind::Refused);

    ASSERT_TRUE(s.tables.delete_link_request(s.token, id));
    // A deleted request reads as an empty optional, not as an error.
    EXPECT_EQ(s.tables.get_link_request(s.token, id).value(), std::nullopt);
}

TEST_F(AccountServer, EachAccountSeesItsOwnRowsAndAnExpiredTokenIsSignedOut) {
    Server s;
    Computer first(s, "Laptop", {1'800'000'000, 0});
    // Under an ARK of its own, so that the other tests' computers pass its row over.
    first.vault.ark = testing::fixed_ark(5);
    // Registers dev-own for the first account, the row the other account must not get to see.
    ASSERT_TRUE(check_sync_keys(first.ctx, "dev-own"));
    const auto other = base::SecretString::copy_of(*env("ORVANE_TEST_OTHER_TOKEN"));
    // Held first: a range-for over a temporary's value() would outlive it.
    const auto seen = s.tables.fetch_devices(other);
    ASSERT_TRUE(seen);
    // The other account may have devices of its own, so only this id is ruled out, not rows as
    // such.
    for (const auto& row : *seen) EXPECT_NE(row.device_id, "dev-own");
    EXPECT_EQ(s.tables.fetch_sync_account(other).value(), std::nullopt);

    const auto expired = base::SecretString::copy_of(*env("ORVANE_TEST_EXPIRED_TOKEN"));
    auto refused = s.tables.fetch_devices(expired);
    ASSERT_FALSE(refused);
    // An expired token is reported as Auth and not as Refused, the kind a breach of the server's
    // rules gives, so the two can be handled apart.
    EXPECT_EQ(refused.error().kind, TransportKind::Auth);
}

// The test counts streams from zero, so it needs an account that has none when it starts. It then
// sets calls for one stream beside the call for several and expects the same rows from both.
TEST_F(AccountServer, ShareCallsMeetTheServersShapes) {
    Server s;
    ShareTables share(s.transport);
    EXPECT_TRUE(share.fetch_my_streams(s.token).value().empty());
    const std::string group = share.create_stream(s.token, "group", std::nullopt).value();
    // The list is made inside the group, so the group has to be created first to have an id to
    // pass.
    const std::string list = share.create_stream(s.token, "list", group).value();
    EXPECT_FALSE(list.empty());
    auto streams = share.fetch_my_streams(s.token).value();
    ASSERT_EQ(streams.size(), 2u);
    // Relies on the streams coming back in the order they were created: the group at 0, the list
    // at 1.
    EXPECT_EQ(streams[1].stream_id, list);
    EXPECT_EQ(streams[1].group_stream_id, std::optional<std::string>(group));
    EXPECT_EQ(streams[1].owner_id, s.user);

    // For a stream this new, each of these reads succeeds with an empty result; having no rows is
    // not an error.
    EXPECT_TRUE(share.fetch_rosters(s.token, list, 0).value().empty());
    EXPECT_TRUE(share.fetch_share_keys(s.token, list, s.user).value().empty());
    EXPECT_TRUE(share.fetch_invites(s.token, list).value().empty());
    auto members = share.fetch_stream_members(s.token, list).value();
    for (const auto& m : members) EXPECT_EQ(m.stream_id, list);
    EXPECT_EQ(share.fetch_identities(s.token, s.user).value(), std::nullopt);
    EXPECT_TRUE(share.pull_share_ops(s.token, {{list, 0}}, 500).value().empty());
    // "folder" is a kind the server doesn't take, unlike "group" and "list" above.
    EXPECT_FALSE(share.create_stream(s.token, "folder", std::nullopt));

    // The read of several streams at once gives what the reads one stream at a
    // time give: rosters newer than the version asked, the caller's keys, members.
    auto call = [&](std::string name, nlohmann::json body) {
        auto answer = s.transport.send_backend_request({"POST", "/rest/v1/rpc/" + name, &s.token, std::move(body)});
        ASSERT_TRUE(answer) << name << ": " << answer.error().text();
        EXPECT_EQ((*answer)["ok"], true) << name << ": " << answer->dump();
    };
    // Two roster versions are stored so that a read from version 1 has one to leave out and one to
    // return.
    for (int version : {1, 2})
        call("orvane_roster_put", {{"p_stream", list}, {"p_version", version},
                                   {"p_roster", {{"v", version}}}, {"p_sig", "c2ln"}});
    call("orvane_share_key_put",
         {{"p_stream", list}, {"p_epoch", 1}, {"p_recipient", s.user}, {"p_sealed", "a2V5"}, {"p_sig", "c2ln"}});
    // Asks for the group's rosters from 0 and the list's from 1, says that no keys are held, and
    // wants the members of both streams.
    auto read = share.fetch_share_updates(s.token, {{group, 0}, {list, 1}}, {}, {group, list});
    ASSERT_TRUE(read) << read.error().text();
    auto& updates = *read;
    // The group never got a roster and the list's version 1 isn't newer than the 1 asked for, so
    // version 2 is the only one left.
    ASSERT_EQ(updates.rosters.size(), 1u);
    EXPECT_EQ(updates.rosters[0].version, 2);
    EXPECT_EQ(updates.rosters, share.fetch_rosters(s.token, list, 1).value());
    ASSERT_EQ(updates.keys.size(), 1u);
    EXPECT_EQ(updates.keys, share.fetch_share_keys(s.token, list, s.user).value());
    auto both = share.fetch_stream_members(s.token, group).value();
    const auto of_list = share.fetch_stream_members(s.token, list).value();
    both.insert(both.end(), of_list.begin(), of_list.end());
    // The two ways of reading needn't agree on order, so both sides are sorted by stream and then
    // user before they are compared.
    const auto by_member = [](const MemberRow& m) { return std::pair(m.stream_id, m.user_id); };
    std::ranges::sort(both, {}, by_member);
    std::ranges::sort(updates.members, {}, by_member);
    // The one call names with each member the epochs whose key it holds for them.
    for (auto& m : updates.members) {
        // The one key stored above is for the list, epoch 1, with this user as its recipient.
        // Every other pairing of member and stream must name no epochs.
        const std::vector<std::int64_t> want = m.stream_id == list && m.user_id == s.user ? std::vector<std::int64_t>{1}
                                                                                          : std::vector<std::int64_t>{};
        EXPECT_EQ(m.key_epochs, want) << m.stream_id;
        // Checked just now, and cleared because the members read one stream at a time are compared
        // as whole rows below.
        m.key_epochs.clear();
    }
    EXPECT_EQ(updates.members, both);
    // Without this, the comparison above would also pass with nothing on either side.
    EXPECT_FALSE(updates.members.empty());
    // The owner published no identity and made no invite here.
    EXPECT_TRUE(updates.identities.empty() && updates.invites.empty());
    // A key said to be held comes without its sealed copy.
    auto held = share.fetch_share_updates(s.token, {{list, 2}}, {{list, {1}}}, {}).value();
    ASSERT_EQ(held.keys.size(), 1u);
    EXPECT_EQ(std::tuple(held.keys[0].epoch, held.keys[0].sealed, held.keys[0].sig), std::tuple(1, "", ""));
    // An unknown stream gives empty results and not an error, so one stale id doesn't spoil a read
    // of several.
    auto none = share.fetch_share_updates(s.token, {{"no-such-stream", 0}}, {}, {"no-such-stream"}).value();
    EXPECT_TRUE(none.rosters.empty() && none.keys.empty() && none.members.empty());

    ASSERT_TRUE(share.stop_stream(s.token, list));
    // The stopped list drops out of the caller's streams and the group stays.
    EXPECT_EQ(share.fetch_my_streams(s.token).value().size(), 1u);
    auto again = share.stop_stream(s.token, list);
    ASSERT_FALSE(again);
    // Stopping isn't repeatable: the second call is refused, so a caller that retries has to
    // expect this kind.
    EXPECT_EQ(again.error().kind, TransportKind::Refused);
}

}  // namespace
}  // namespace orvane::sync
