// Device and account rows built here and checked back: names cut to size,
// every change a row can suffer refused, rows of another account dropped.
#include "orvane/sync/identity/device_rows.hpp"

#include <gtest/gtest.h>

#include "identity_fixture.hpp"
#include "orvane/lock/kit/protector_json.hpp"
#include "orvane/vault/sync_crypto.hpp"

namespace orvane::sync {
namespace {

using nlohmann::json;
using testing::fixed_ark;

// Each call generates a new identity, so two calls give different keys; the changed-key case below
// depends on that.
vault::PublicIdentity some_keys() { return vault::public_identity_of(vault::generate_identity().value()); }

// A complete entry, as building an account row has to parse it. The tests later change
// confirm_check by one letter to show that the metadata is covered too.
json recovery_entry() {
    return {{"id", "0b7e8f52-7a39-4d0c-a3b7-2f0e6b1c9d44"},
            {"kind", "recovery"},
            {"created_at", "2026-01-01T00:00:00Z"},
            {"wrap", vault::base64_encode(std::vector<std::uint8_t>(72, 4))},
            {"meta", {{"confirm_check", "abc"}}}};
}

TEST(DeviceRows, NamesAreCutToWholeCharacters) {
    struct Case {
        std::string name;
        std::size_t bytes;
    };
    // One hundred three-byte characters make 300 bytes but fewer than 120 characters, so the cut
    // to 85 of them (255 bytes) shows a byte limit beside the limit of 120 seen with plain
    // letters. A cut inside a character would leave a length not divisible by three.
    std::string three;
    for (int i = 0; i < 100; ++i) three += "\xE2\x82\xAC";  // €
    const std::vector<Case> cases{
        {std::string(200, 'a'), 120}, {three, 85 * 3}, {"Laptop", 6}, {std::string(120, 'b'), 120}, {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(truncate_device_name(c.name).size(), c.bytes) << c.name;
}

TEST(DeviceRows, ABuiltRowOpensAndAnyChangeDropsIt) {
    const vault::Key ark = fixed_ark(1);
    const auto keys = some_keys();
    // The name is 130 letters long and the opened row gives back 120, so the cut happens while
    // building, before the name is sealed.
    auto row = build_device_row(ark, "user-1", "dev-1", std::string(130, 'n'), keys, vault::Instant{1'800'000'000, 0});
    ASSERT_TRUE(row) << row.error();
    EXPECT_EQ(row->mac_generation, 1);
    EXPECT_FALSE(row->enrolled_at);
    EXPECT_TRUE(row->last_seen);
    auto opened = open_device_row(ark, "user-1", *row);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->name, std::string(120, 'n'));
    EXPECT_EQ(opened->keys, keys);

    const auto other = some_keys();
    // Still carries the MAC of the full row here; it gets one of its own further down.
    auto short_name = *row;
    short_name.name = vault::base64_encode(std::vector<std::uint8_t>(39, 1));
    struct Case {
        const char* name;
        std::function<void(DeviceRow&)> change;
        std::string user = "user-1";
        // Null means the ARK the row was built with. A set pointer refers to a local of this test,
        // which must outlive the cases.
        const vault::Key* key = nullptr;
    };
    const vault::Key foreign = fixed_ark(2);
    // Each case breaks one thing. The ML-KEM key is valid base64 but one byte short of the 1568 an
    // ML-KEM-1024 public key has, and the name case swaps one base64 letter for another, so the
    // text still decodes and only its content differs.
    const std::vector<Case> cases{
        {"generation 0", [](DeviceRow& r) { r.mac_generation = 0; }},
        {"generation 2", [](DeviceRow& r) { r.mac_generation = 2; }},
        {"mac not base64", [](DeviceRow& r) { r.row_mac = "***"; }},
        {"short ML-KEM key", [](DeviceRow& r) { r.mlkem_pub = vault::base64_encode(std::vector<std::uint8_t>(1567, 1)); }},
        {"other Ed25519 key", [&](DeviceRow& r) { r.ed25519_pub = vault::base64_encode(other.ed25519_pub); }},
        {"other device id", [](DeviceRow& r) { r.device_id = "dev-2"; }},
        {"name byte", [](DeviceRow& r) { r.name[10] = r.name[10] == 'A' ? 'B' : 'A'; }},
        {"another account", [](DeviceRow&) {}, "user-2"},
        {"another ARK", [](DeviceRow&) {}, "user-1", &foreign},
    };
    for (const auto& c : cases) {
        // A new copy per case keeps one change from hiding the effect of the next.
        DeviceRow changed = *row;
        c.change(changed);
        EXPECT_FALSE(open_device_row(c.key ? *c.key : ark, c.user, changed)) << c.name;
    }

    // A name shorter than a seal is dropped even when its MAC verifies.
    auto mac = vault::compute_device_row_mac(
        ark, {1, "user-1", "dev-1", keys, vault::base64_decode(short_name.name).value()});
    // The MAC was computed over the same 39 bytes the name decodes to, so it matches and only the
    // length can be the reason for the refusal.
    short_name.row_mac = vault::base64_encode(*mac);
    EXPECT_FALSE(open_device_row(ark, "user-1", short_name));

    // The list keeps the rows that check out, in order; locked says so.
    testing::VaultStandIn vault;
    ArkAccess access(vault.with_vault_keys());
    auto second = build_device_row(ark, "user-1", "dev-2", "Desk", other, std::nullopt).value();
    auto listed = verified_devices(access, "user-1", {*row, short_name, second});
    ASSERT_TRUE(listed);
    // Three rows go in and the short one falls out without failing the call, which leaves dev-1
    // and dev-2.
    ASSERT_EQ(listed->size(), 2u);
    EXPECT_EQ((*listed)[1].device_id, "dev-2");
    // A closed vault must give an error and not an empty list, which would read as an account
    // without valid devices.
    vault.open = false;
    EXPECT_EQ(verified_devices(access, "user-1", {*row}).error().kind, SyncLocalError::Kind::Locked);
}

TEST(DeviceRows, AccountRowsVerifyOnlyAsBuilt) {
    const vault::Key ark = fixed_ark(1);
    auto row = build_account_row(ark, "user-1", "vault-1", "kcv", recovery_entry());
    ASSERT_TRUE(row) << row.error();
    const auto sent = account_row_to_json(*row);
    EXPECT_EQ(sent["ark_generation"], 1);
    EXPECT_EQ(sent["schema_version"], 2);
    // The row as built has no timestamps, and the JSON leaves the keys out altogether instead of
    // sending null.
    EXPECT_FALSE(sent.contains("created_at"));
    EXPECT_FALSE(sent.contains("updated_at"));
    auto entry = verify_account_row(ark, "user-1", *row);
    ASSERT_TRUE(entry);
    // Verifying parses the entry, and writing it out again must give the same JSON, so nothing is
    // lost on the way.
    EXPECT_EQ(lock::protector_entry_to_json(*entry), row->recovery_entry);

    struct Case {
        const char* name;
        std::function<void(AccountRow&)> change;
        std::string user = "user-1";
    };
    // The row's own fields, the nested entry and the account it is checked for are all bound to
    // the MAC; the last case changes nothing in the row but asks for another user.
    const std::vector<Case> cases{
        {"generation 0", [](AccountRow& r) { r.ark_generation = 0; }},
        {"vault id", [](AccountRow& r) { r.vault_id = "vault-2"; }},
        {"entry meta", [](AccountRow& r) { r.recovery_entry["meta"]["confirm_check"] = "abd"; }},
        {"entry missing", [](AccountRow& r) { r.recovery_entry = nullptr; }},
        {"mac not base64", [](AccountRow& r) { r.row_mac = "%%"; }},
        {"another account", [](AccountRow&) {}, "user-2"},
    };
    for (const auto& c : cases) {
        AccountRow changed = *row;
        c.change(changed);
        EXPECT_FALSE(verify_account_row(ark, c.user, changed)) << c.name;
    }
    EXPECT_FALSE(verify_account_row(fixed_ark(3), "user-1", *row));

    // An entry with only an id does not parse, so building fails before there is a row to send,
    // and the message says which part was at fault.
    auto bad = build_account_row(ark, "user-1", "vault-1", "kcv", json{{"id", "x"}});
    ASSERT_FALSE(bad);
    EXPECT_TRUE(bad.error().starts_with("the recovery entry: ")) << bad.error();

    testing::VaultStandIn vault;
    ArkAccess access(vault.with_vault_keys());
    EXPECT_EQ(account_row_verifies(access, "user-1", *row).value(), true);
    vault.open = false;
    // Locked is an error and not a false, so a caller can tell "cannot check now" from "does not
    // verify".
    EXPECT_EQ(account_row_verifies(access, "user-1", *row).error().kind, SyncLocalError::Kind::Locked);
}

}  // namespace
}  // namespace orvane::sync
