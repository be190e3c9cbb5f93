// Taking over the account's keys after a link: the vault's data key under
// the account's ARK, opened by this computer and by the account's kit.
#include "orvane/sync/identity/account_keys.hpp"

#include <gtest/gtest.h>

#include "orvane/boot/vault_session.hpp"
#include "orvane/lock/kit/recovery_kit.hpp"
#include "orvane/sync/identity/sync_keys.hpp"
#include "orvane/sync/identity/vault_ark.hpp"
#include "orvane/testing/fixed_key_protector.hpp"
#include "orvane/testing/temp_folder.hpp"
#include "orvane/vault/data_key.hpp"
#include "orvane/vault/recovery_code.hpp"
#include "orvane/vault/storage.hpp"

namespace orvane::sync {
namespace {

using Tag = vault::ProtectorKind::Tag;

// Holds both sides of an adoption: this computer, with a vault file on disk and the same vault
// open in the session, and the account, with its own ARK, vault id and recovery entry. Default
// initializers run in declaration order and the constructor body runs last, so the members can't
// be reordered freely.
struct AdoptionFixture {
    orvane::testing::TempFolder dir{"orvane-sync-adopt"};
    orvane::testing::FixedKeyProtector device;
    vault::Instant now{1'800'000'000, 0};
    vault::Key dek = *vault::generate_key();
    boot::VaultSession session{boot::DataFolder{dir.path()}};
    lock::RecoveryKit kit{session, {}};
    AccountKeys keys{base::Logger{}};

    // The account's side: its ARK, vault id and recovery entry.
    vault::Key account_ark = *vault::generate_key();
    vault::Secret16 account_secret = *vault::random_secret_16();
    // Calls make_account while the members are still being set up. It reads now, account_ark and
    // account_secret, so all three have to be declared above this line.
    vault::VaultFile account = make_account();

    // The computer starts under an ARK that only this constructor knows. The file and the session
    // share that ARK and the fixture's dek, and dek is the value the adoption has to carry over
    // unchanged.
    AdoptionFixture() {
        vault::Key ark = *vault::generate_key();
        auto file = *vault::new_vault_file(ark, dek, now);
        EXPECT_TRUE(vault::add_protector(file, ark, device, now));
        EXPECT_TRUE(vault::save_vault_file(file, dir.path(), false, false));
        session.with_open_vault([&](std::optional<boot::OpenedVault>& v) {
            v.emplace();
            v->file = file;
            v->ark = ark;
            v->dek = dek;
            return 0;
        });
    }
    vault::VaultFile make_account() {
        // The data key here is a throwaway, different from dek, so a test that finds dek
        // afterwards knows the computer's own data key was kept and not the account's.
        auto file = *vault::new_vault_file(account_ark, *vault::generate_key(), now);
        auto rec = *vault::RecoveryProtector::from_secret(account_secret);
        EXPECT_TRUE(vault::add_protector(file, account_ark, rec, now));
        return file;
    }
    // The recovery protector is what make_account adds last, so back() picks it. The device goes
    // in by address, so the fixture must outlive the adoption.
    AccountAdoption adoption() {
        return {account_ark, account.protectors.back(), account.vault_id, now, &device, nullptr, {}};
    }
};

TEST(AccountKeys, AdoptionPutsTheDataKeyUnderTheAccountsArk) {
    AdoptionFixture f;
    ASSERT_TRUE(f.keys.adopt_account_keys(f.kit, f.adoption()));

    auto stored = vault::read_vault_file(f.dir.path() / "vault.json");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->vault_id, f.account.vault_id);
    auto rec = *vault::RecoveryProtector::from_secret(f.account_secret);
    // Each protector is tried alone. Offered together, one that opens the vault would hide that
    // the other can't.
    for (vault::Protector* p : {static_cast<vault::Protector*>(&f.device), static_cast<vault::Protector*>(&rec)}) {
        vault::Protector* one[] = {p};
        auto opened = vault::unlock_vault(*stored, one);
        ASSERT_TRUE(opened) << static_cast<int>(p->kind().tag());
        EXPECT_TRUE(vault::ct_equal(opened->ark.view(), f.account_ark.view()));
        auto dek = vault::unwrap_dek(*stored, opened->ark);
        ASSERT_TRUE(dek);
        // The account's ARK must now open the data key this computer had before.
        EXPECT_TRUE(vault::ct_equal(dek->view(), f.dek.view()));
    }
    // The session has to hold the new ARK as well as the file, or later steps would work with the
    // replaced one.
    f.session.with_open_vault([&](std::optional<boot::OpenedVault>& v) {
        EXPECT_TRUE(vault::ct_equal(v->ark.view(), f.account_ark.view()));
        return 0;
    });
    // The sync keys reach the account's ARK from now on.
    ArkAccess ark(with_vault_keys_of(f.session));
    auto kcv = vault::base64_decode(ark_kcv(ark).value()).value();
    EXPECT_TRUE(vault::check_ark_kcv(f.account_ark, kcv));
}

TEST(AccountKeys, AdoptionRefusalsChangeNothing) {
    struct Case {
        const char* name;
        std::function<void(AdoptionFixture&, AccountAdoption&)> change;
        std::string failure;
    };
    // An empty failure text means the case only has to fail; its wording isn't checked.
    const std::vector<Case> cases{
        {"not a recovery entry", [](AdoptionFixture&, AccountAdoption& a) { a.recovery_entry.kind = vault::ProtectorKind(Tag::dpapi); },
         R"({"code":"LINK_BAD_RECOVERY_ENTRY","args":{}})"},
        {"no open vault",
         [](AdoptionFixture& f, AccountAdoption&) {
             // Empties the session while the vault file stays on disk, so the refusal comes from
             // the session's state alone.
             f.session.with_open_vault([](std::optional<boot::OpenedVault>& v) {
                 v.reset();
                 return 0;
             });
         },
         "ORVANE_LOCKED"},
        {"this computer cannot wrap",
         [](AdoptionFixture& f, AccountAdoption&) { f.device.refuse_wrap = vault::ProtectorError::unavailable(); }, ""},
    };
    for (const auto& c : cases) {
        // A new fixture for each case, since a change may alter the session or the device for
        // good.
        AdoptionFixture f;
        const std::string before = orvane::testing::read_text(f.dir.path() / "vault.json");
        auto a = f.adoption();
        // Runs after the adoption is built, so a case can spoil either the adoption itself or the
        // computer it is meant for.
        c.change(f, a);
        auto got = f.keys.adopt_account_keys(f.kit, std::move(a));
        ASSERT_FALSE(got) << c.name;
        if (!c.failure.empty()) {
            EXPECT_EQ(ipc::failure_text(got.error()), c.failure) << c.name;
        }
        // Compares the whole text of the file, so even a rewrite with new wrappings of the same
        // keys would show.
        EXPECT_EQ(orvane::testing::read_text(f.dir.path() / "vault.json"), before) << c.name;
    }
}

}  // namespace
}  // namespace orvane::sync
