// The key check, the rejoin and the list-key fetch against a scripted
// backend, and the verified-device cache they fill.
#include "orvane/sync/identity/key_check.hpp"

#include <gtest/gtest.h>

#include "backend_fixture.hpp"
#include "identity_fixture.hpp"

namespace orvane::sync {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Runs the sync key code against a scripted server and then looks at three places: the requests
// the server logged, the verified devices in the cache, and the captured log. KeyCheckFixture
// joins the server and the local database into one context that the calls under test take. Answers
// are scripted per path and used in order, so each script also fixes the order of the requests.
// Device rows are built with the fixture's vault key, and those made otherwise must fail the
// check.
constexpr const char* kDevices = "/rest/v1/orvane_sync_devices";
constexpr const char* kListKeys = "/rest/v1/orvane_sync_list_keys";

struct KeyCheckFixture : testing::BackendFixture, testing::IdentityFixture {
    Transport transport{*backend, nullptr};
    base::SecretString token = base::SecretString::copy_of("tok");
    VerifiedDeviceCache devices;
    // Made last, from the members above it. The fixed clock of 1'800'000'000 seconds is
    // 2027-01-15T08:00:00Z, the time the tests expect in the rows sent.
    KeyCheckContext ctx{db, keys, devices, transport, token, "user-1", "Laptop", {1'800'000'000, 0}, log};

    json row_json(std::string_view device_id, const vault::PublicIdentity& id,
                  std::optional<vault::Instant> revoked = std::nullopt) {
        auto row = build_device_row(vault.ark, "user-1", device_id, "Other", id, std::nullopt).value();
        // Set after the row is built; a row with a revocation still passes the check, as the last
        // test shows.
        row.revoked_at = revoked;
        return device_row_to_json(row);
    }
    void answer_devices(json rows) {
        // The empty 201 answers the registration and the 200 the reading after it, so a call that
        // read first would get no rows.
        server.script(kDevices, {{201, {}, 0ms, ""}, {200, {}, 0ms, rows.dump()}});
    }
    std::vector<std::string> sent(std::string_view method) {
        std::vector<std::string> out;
        for (const auto& r : server.log())
            if (r.method == method) out.push_back(r.target);
        return out;
    }
};

vault::PublicIdentity some_keys() { return vault::public_identity_of(vault::generate_identity().value()); }

TEST(KeyCheck, RegistersThisComputerAndVerifiesTheAccountsRows) {
    KeyCheckFixture f;
    // Creates this computer's keys beforehand, so the row for A carries the same ones the check
    // will use.
    const auto ours = vault::public_identity_of(f.keys.device_keys_or_new(f.db).value());
    json rows = json::array({f.row_json("A", ours), f.row_json("B", some_keys()),
                             json{{"user_id", "user-1"}, {"device_id", "forged"}, {"name", "eA=="},
                                  {"x25519_pub", "eA=="}, {"ed25519_pub", "eA=="}}});
    f.answer_devices(rows);
    ASSERT_TRUE(check_sync_keys(f.ctx, "A"));
    ASSERT_EQ(f.sent("POST").size(), 1u);
    auto posted = json::parse(f.server.log().front().body);
    EXPECT_EQ(posted["device_id"], "A");
    EXPECT_EQ(posted["last_seen"], "2027-01-15T08:00:00Z");
    // Two of the three rows pass; the forged one was not built with the vault's key.
    EXPECT_EQ(f.devices.verified().size(), 2u);
    EXPECT_TRUE(device_row_is_ours(f.devices, "A", ours));
    // B is verified too, but its keys are not this computer's: belonging to the account is not
    // enough.
    EXPECT_FALSE(device_row_is_ours(f.devices, "B", ours));
    ASSERT_EQ(f.sink->size(), 1u);  // the forged row, once

    // The same bad row on the next rebuild is not reported again.
    f.server.script(kDevices, {{200, {}, 0ms, rows.dump()}});
    ASSERT_TRUE(load_account_and_check_devices(f.ctx));
    EXPECT_EQ(f.sink->size(), 1u);

    OpenKeys open;
    f.devices.fill_open_keys(open);
    EXPECT_EQ(open.writers.size(), 2u);
    EXPECT_EQ(open.writers.at("A").keys.front(), ours.ed25519_pub);

    // Locked: nothing is sent.
    f.server.clear_log();
    f.vault.open = false;
    auto locked = check_sync_keys(f.ctx, "A");
    ASSERT_FALSE(locked);
    // A locked vault is no failure to show, so the status on the page is left alone.
    EXPECT_TRUE(locked.error().publishes_no_status());
    EXPECT_TRUE(f.server.log().empty());
}

TEST(KeyCheck, ARejoinTakesAFreeIdAndRevokesNoRow) {
    KeyCheckFixture f;
    const auto ours = vault::public_identity_of(f.keys.device_keys_or_new(f.db).value());
    const auto theirs = some_keys();
    // A, A.2 and A.3 are taken, so the next free id is A.4.
    json before = json::array({f.row_json("A", theirs), f.row_json("A.2", some_keys()), f.row_json("A.3", some_keys())});
    auto rows = read_device_rows(before).value();
    json after = before;
    // The reading after the registration has to contain the new row, or the cache could not
    // confirm it as ours.
    after.push_back(f.row_json("A.4", ours));
    f.answer_devices(after);
    auto fresh = rejoin_sync_device(f.ctx, rows, "A", true);
    ASSERT_TRUE(fresh) << static_cast<int>(fresh.error().kind);
    EXPECT_EQ(*fresh, "A.4");
    // The live row under the old id keeps working for whoever holds it.
    EXPECT_TRUE(f.sent("PATCH").empty());
    EXPECT_EQ(json::parse(f.server.log().front().body)["device_id"], "A.4");
    EXPECT_TRUE(device_row_is_ours(f.devices, "A.4", ours));
    auto lines = f.sink->lines();
    auto warned = std::ranges::find_if(lines, [](const auto& l) { return l.message.find("(a reinstall)") != std::string::npos; });
    ASSERT_NE(warned, lines.end());
    EXPECT_EQ(warned->field("old"), "A");
    EXPECT_EQ(warned->field("new"), "A.4");
}

TEST(KeyCheck, ARejoinAfterABackupWasPutInPlaceRetiresThisComputersEarlierRows) {
    KeyCheckFixture f;
    const auto ours = vault::public_identity_of(f.keys.device_keys_or_new(f.db).value());
    // A is already revoked but its id stays taken, so the new one is A.3. AB starts with the same
    // letter without being an earlier id of A, and must be left alone like B.
    json before = json::array({f.row_json("A", some_keys(), vault::Instant{1'700'000'000, 0}),
                               f.row_json("A.2", some_keys()), f.row_json("AB", some_keys()),
                               f.row_json("B", some_keys())});
    auto rows = read_device_rows(before).value();
    json after = before;
    after.push_back(f.row_json("A.3", ours));
    // The server stamped the new row a little after this computer's clock.
    after.back()["last_seen"] = "2027-01-15T08:00:05+00:00";
    // Four requests are expected: register, read, revoke, read again.
    f.server.script(kDevices, {{201, {}, 0ms, ""}, {200, {}, 0ms, after.dump()}, {204, {}, 0ms, ""},
                               {200, {}, 0ms, after.dump()}});
    auto fresh = rejoin_sync_device(f.ctx, rows, "A", false, true);
    ASSERT_TRUE(fresh) << static_cast<int>(fresh.error().kind);
    EXPECT_EQ(*fresh, "A.3");
    // Registered first, then the live row before it revoked, by the later of the two clocks: only
    // A.2, not the row already revoked nor another computer's.
    ASSERT_EQ(f.sent("POST").size(), 1u);
    const auto posted = json::parse(f.server.log().front().body);
    EXPECT_EQ(posted["device_id"], "A.3");
    // The row sent carries this computer's clock; the server's later stamp is known only from the
    // reading that follows.
    EXPECT_EQ(posted["enrolled_at"], "2027-01-15T08:00:00Z");
    ASSERT_EQ(f.sent("PATCH").size(), 1u);
    EXPECT_NE(f.sent("PATCH").front().find("device_id=eq.A.2"), std::string::npos) << f.sent("PATCH").front();
    for (const auto& r : f.server.log()) {
        if (r.method != "PATCH") continue;
        EXPECT_EQ(json::parse(r.body)["revoked_at"], "2027-01-15T08:00:05+00:00");
    }
}

TEST(KeyCheck, ListKeysAreAdoptedAndABadOneIsSkipped) {
    KeyCheckFixture f;
    auto good = new_wrapped_list_key(f.keys.ark(), "l1", 1).value();
    auto global = new_wrapped_list_key(f.keys.ark(), "global", 1).value();
    json rows = json::array({{{"user_id", "u"}, {"list_id", "l1"}, {"epoch", 1}, {"wrapped", good}},
                             {{"user_id", "u"}, {"list_id", "l2"}, {"epoch", 1}, {"wrapped", "not base64"}},
                             {{"user_id", "u"}, {"list_id", "global"}, {"epoch", 1}, {"wrapped", global}}});
    f.server.script(kListKeys, {{200, {}, 0ms, rows.dump()}});
    ASSERT_TRUE(fetch_list_keys(f.ctx));
    EXPECT_EQ(f.server.log().front().target,
              "/rest/v1/orvane_sync_list_keys?select=*&order=list_id.asc,epoch.asc&limit=200");
    // The row that can't be decoded is logged and passed over, and the rows on both sides of it
    // are stored.
    EXPECT_EQ(f.db.list_keys().value().size(), 2u);
    ASSERT_EQ(f.sink->size(), 1u);
    EXPECT_EQ(f.sink->lines()[0].field("why"), "a wrapped list key isn't base64");

    // A locked vault ends the fetch.
    f.vault.open = false;
    // The list id is new, so this row can't pass as one already stored. A locked vault must give
    // an error instead of skipping each row as a bad one.
    rows[0]["list_id"] = "l3";
    f.server.script(kListKeys, {{200, {}, 0ms, rows.dump()}});
    auto locked = fetch_list_keys(f.ctx);
    ASSERT_FALSE(locked);
    EXPECT_EQ(locked.error().kind, SyncError::Kind::Keys);
}

TEST(KeyCheck, ARevokedComputersRevocationReachesWhatOpensPulledRows) {
    KeyCheckFixture f;
    // The second part must survive the way through JSON too, so it is not left at zero.
    const vault::Instant revoked{1'700'000'000, 5};
    f.server.script(kDevices, {{200, {}, 0ms, json::array({f.row_json("R", some_keys(), revoked)}).dump()}});
    ASSERT_TRUE(load_account_and_check_devices(f.ctx));
    OpenKeys keys;
    f.devices.fill_open_keys(keys);
    ASSERT_TRUE(keys.writers.contains("R"));
    EXPECT_EQ(keys.writers["R"].revoked_at, revoked);
    EXPECT_FALSE(keys.writers.contains("nobody"));
    f.devices.clear();
    // Filling replaces the writers instead of adding to them: R was in keys from the fill before,
    // and an emptied cache must take it out.
    f.devices.fill_open_keys(keys);
    EXPECT_TRUE(keys.writers.empty());
}

}  // namespace
}  // namespace orvane::sync
