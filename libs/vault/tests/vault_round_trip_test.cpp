/*
 * Takes a vault through its whole life with real files and a fake TPM: keys are generated, three
 * protectors are added, the file is saved and loaded, and each protector must recover the data key
 * by itself. The same loaded file then serves the refusal checks, so the steps depend on their
 * order: the TPM's keys are cleared only after it has opened the vault.
 */
#include <gtest/gtest.h>

#include "fake_tpm.hpp"
#include "orvane/platform/dpapi.hpp"
#include "orvane/testing/recovery_codes.hpp"
#include "orvane/vault/data_key.hpp"
#include "orvane/vault/dpapi_protector.hpp"
#include "orvane/vault/recovery_code.hpp"
#include "orvane/vault/storage.hpp"
#include "orvane/vault/tpm_protector.hpp"
#include "temp_dir.hpp"
#include "test_util.hpp"

namespace orvane::vault {
namespace {

// A new vault protected by this computer's protectors and a recovery code,
// saved, loaded back and opened through each protector alone.
TEST(VaultRoundTrip, EveryProtectorOpensTheSavedVault) {
    testing::TempDir dir;
    // Shared by the protector, its probe and the test, which empties it later to imitate a lost
    // key.
    auto tpm_store = std::make_shared<testing::FakeTpmStorage>();
    TpmProtector tpm(tpm_store, std::make_shared<TpmProbe>(tpm_store, std::chrono::seconds(2)));
    DpapiProtector dpapi(std::make_shared<platform::UserKeyDataProtection>(dir / "config" / "user.key"));
    RecoveryCode code = ::orvane::testing::random_recovery_code();
    RecoveryProtector recovery = RecoveryProtector::from_secret(code.secret).value();

    Key ark = *generate_key();
    Key dek = *generate_key();
    VaultFile file = *new_vault_file(ark, dek, now_instant());
    // The order matters further down: the recovery entry becomes `protectors[2]`.
    for (Protector* p : std::initializer_list<Protector*>{&tpm, &dpapi, &recovery})
        ASSERT_TRUE(add_protector(file, ark, *p, now_instant()));
    ASSERT_TRUE(save_vault_file(file, dir.path(), false, false));

    auto loaded = load_vault(dir.path());
    ASSERT_TRUE(loaded);
    // The code is formatted and parsed again, so the unlock below depends on its written form
    // carrying the full secret.
    RecoveryProtector typed =
        RecoveryProtector::from_secret(parse_recovery_code(format_recovery_code(code).view())->secret).value();
    for (Protector* p : std::initializer_list<Protector*>{&tpm, &dpapi, &typed}) {
        // A list of one, so another protector cannot be the one that opens the vault.
        Protector* one[] = {p};
        auto unlocked = unlock_vault(loaded->file, one);
        ASSERT_TRUE(unlocked) << p->kind().text();
        auto opened = unwrap_dek(loaded->file, unlocked->ark);
        ASSERT_TRUE(opened);
        EXPECT_TRUE(ct_equal(opened->view(), dek.view()));
    }

    // The refusals each protector gives, as the user reads them.
    tpm_store->state->keys.clear();
    RecoveryProtector wrong = RecoveryProtector::from_secret(::orvane::testing::random_recovery_code().secret).value();
    // No key has been made at this path, and unprotecting does not make one, so it is refused as a
    // missing key, like the emptied TPM.
    DpapiProtector other_user(std::make_shared<platform::UserKeyDataProtection>(dir / "elsewhere.key"));
    const std::pair<Protector*, const char*> refusals[] = {
        {&tpm, "The key that unlocks this vault on this PC is gone"},
        {&wrong, "The key or code was not accepted"},
        {&other_user, "The key that unlocks this vault on this PC is gone"},
    };
    for (auto [p, text] : refusals) {
        Protector* one[] = {p};
        auto r = unlock_vault(loaded->file, one);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().text(), text) << p->kind().text();
    }
    // A copy, leaving the loaded file whole. The code is the right one, so the refusal comes from
    // the wrap being cut to 39 bytes and not from a wrong key.
    VaultFile damaged = loaded->file;
    damaged.protectors[2].wrap.resize(39);
    Protector* one[] = {&typed};
    EXPECT_EQ(unlock_vault(damaged, one).error().text(), "The stored key data is damaged");
}

}  // namespace
}  // namespace orvane::vault
