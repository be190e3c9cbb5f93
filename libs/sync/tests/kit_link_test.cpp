// Opening the account's ARK with the Recovery Kit code alone.
#include "orvane/sync/identity/kit_link.hpp"

#include <gtest/gtest.h>

#include "orvane/lock/kit/protector_json.hpp"
#include "orvane/sync/identity/device_rows.hpp"
#include "orvane/vault/data_key.hpp"
#include "orvane/vault/recovery_code.hpp"

namespace orvane::sync {
namespace {

// An account with fresh random keys and the row that describes it. The secret guards the ARK as a
// recovery protector in a new vault file; the row then carries that protector as JSON and the
// ARK's check value as base64. Two Accounts share the user id "u" but neither ARK nor secret.
struct Account {
    vault::Key ark = *vault::generate_key();
    vault::Secret16 secret = *vault::random_secret_16();
    AccountRow row;
    Account() {
        const vault::Instant now{1'800'000'000, 0};
        auto file = *vault::new_vault_file(ark, *vault::generate_key(), now);
        auto rec = *vault::RecoveryProtector::from_secret(secret);
        EXPECT_TRUE(vault::add_protector(file, ark, rec, now));
        auto kcv = *vault::compute_ark_kcv(ark);
        // Taking back() relies on add_protector having put the recovery entry last in the file.
        row = build_account_row(ark, "u", file.vault_id.to_string(), vault::base64_encode(kcv),
                                lock::protector_entry_to_json(file.protectors.back()))
                  .value();
    }
};

TEST(KitLink, TheKitOpensItsAccountsArkOnly) {
    Account a;
    auto ark = open_account_with_recovery_kit(a.row, a.secret);
    ASSERT_TRUE(ark) << ark.error().message;
    EXPECT_TRUE(vault::ct_equal(ark->view(), a.ark.view()));

    Account other;
    struct Case {
        const char* name;
        std::function<void(AccountRow&)> change;
        const vault::Secret16* secret;
        KitLinkError error;
    };
    // Each case spoils one thing and leaves the rest valid. In the last one the kit still opens
    // the entry, so comparing the recovered ARK with ark_kcv is the only step left that can refuse
    // it.
    const std::vector<Case> cases{
        {"another account's kit", [](AccountRow&) {}, &other.secret, {"SYNC_LINK_WRONG_KIT", ""}},
        {"vault id", [](AccountRow& r) { r.vault_id = "vault-1"; }, &a.secret,
         {"SYNC_MALFORMED", "the account's vault_id isn't a UUID"}},
        {"not a recovery entry", [](AccountRow& r) { r.recovery_entry["kind"] = "dpapi"; }, &a.secret,
         {"SYNC_MALFORMED", "the account's recovery_entry isn't a Recovery protector"}},
        {"check value not base64", [](AccountRow& r) { r.ark_kcv = "***"; }, &a.secret,
         {"SYNC_MALFORMED", "ark_kcv isn't base64"}},
        {"another check value", [&](AccountRow& r) { r.ark_kcv = other.row.ark_kcv; }, &a.secret,
         {"SYNC_LINK_FAILED", "the ARK doesn't match the account's check value"}},
    };
    for (const auto& c : cases) {
        AccountRow row = a.row;
        c.change(row);
        auto got = open_account_with_recovery_kit(row, *c.secret);
        ASSERT_FALSE(got) << c.name;
        EXPECT_EQ(got.error(), c.error) << c.name;
    }
    AccountRow broken = a.row;
    // An empty object can't be read as a protector at all, while the wrong kind above gets a
    // message of its own. Only the start of this message is pinned, so the detail after it may
    // change.
    broken.recovery_entry = nlohmann::json::object();
    auto unread = open_account_with_recovery_kit(broken, a.secret);
    ASSERT_FALSE(unread);
    EXPECT_TRUE(unread.error().message.starts_with("the account's recovery_entry: ")) << unread.error().message;
}

}  // namespace
}  // namespace orvane::sync
