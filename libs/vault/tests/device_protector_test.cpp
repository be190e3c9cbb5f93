/*
 * Exercises the two protectors that wrap the ark for one entry of a vault: DpapiProtector over a
 * data-protection layer and TpmProtector over a TPM key store. Both tie a wrap to its context and
 * turn platform status codes into a few error kinds: not accepted, key gone, damaged or
 * unavailable. A fake store holds keys, counters and forced statuses in a shared state that the
 * tests edit between calls. The last test runs a TPM protector through the vault's own unlock.
 */
#include <gtest/gtest.h>

#include "fake_tpm.hpp"
#include "orvane/platform/protector_status.hpp"
#include "orvane/vault/data_key.hpp"
#include "orvane/vault/dpapi_protector.hpp"
#include "orvane/vault/tpm_protector.hpp"
#include "temp_dir.hpp"
#include "test_util.hpp"

namespace orvane::vault {
namespace {

namespace st = platform::status;
using testing::key_of;

// Holds the vault id, the entry id and the version, in that order. Tests vary one of them to show
// that a wrap is refused outside its own context.
ProtectorContext context(const char* entry = "7c9e6679-7425-40de-944b-e07fc1f90ae7") {
    return {"0f8fad5b-d9cb-469f-a165-70867728950e", entry, 1};
}

// A data-protection layer that answers with a fixed plaintext.
class FixedLayer final : public platform::DataProtection {
public:
    // One byte short of a key by default.
    std::size_t plain_len = 31;
    base::Result<std::vector<std::uint8_t>, std::uint32_t> protect(std::span<const std::uint8_t>,
                                                                   std::span<const std::uint8_t>) override {
        return std::vector<std::uint8_t>{1};
    }
    // Ignores both arguments and succeeds, so the protector's own length check is the only thing
    // left to refuse the result.
    base::Result<base::SecretBuffer, std::uint32_t> unprotect(std::span<const std::uint8_t>,
                                                              std::span<const std::uint8_t>) override {
        return base::SecretBuffer(plain_len);
    }
};

TEST(DpapiProtectorTest, BindsTheWrapToVaultEntryAndVersion) {
    testing::TempDir dir;
    auto layer = std::make_shared<platform::UserKeyDataProtection>(dir / "cfg" / "user.key");
    DpapiProtector p(layer);
    Key ark = key_of(1);
    auto wrap = p.wrap(ark, context());
    ASSERT_TRUE(wrap);
    auto back = p.unwrap(*wrap, context());
    ASSERT_TRUE(back);
    EXPECT_TRUE(ct_equal(back->view(), ark.view()));

    EXPECT_EQ(p.unwrap(*wrap, context("16fd2706-8baf-433b-82eb-8c7fada847da")).error(), ProtectorError::not_accepted());
    ProtectorContext v2 = context();
    v2.version = 2;
    EXPECT_EQ(p.unwrap(*wrap, v2).error(), ProtectorError::not_accepted());
    // An empty wrap counts as damaged, unlike a well-formed wrap offered in the wrong context.
    EXPECT_EQ(p.unwrap({}, context()).error(), ProtectorError::damaged());
    EXPECT_TRUE(p.delete_key(context()));

    // Another user (another key file) cannot open it; a lost key is gone.
    DpapiProtector other(std::make_shared<platform::UserKeyDataProtection>(dir / "other.key"));
    // The order of these three lines matters. The second key file does not exist yet, so the key
    // counts as gone; wrapping creates it, and from then on the same foreign wrap meets a key that
    // is merely the wrong one.
    EXPECT_EQ(other.unwrap(*wrap, context()).error(), ProtectorError::key_gone());
    ASSERT_TRUE(other.wrap(ark, context()));
    EXPECT_EQ(other.unwrap(*wrap, context()).error(), ProtectorError::not_accepted());
}

TEST(DpapiProtectorTest, PlaintextOfWrongLengthIsDamaged) {
    DpapiProtector p(std::make_shared<FixedLayer>());
    EXPECT_EQ(p.unwrap(Bytes{1}, context()).error(), ProtectorError::damaged());
}

TEST(DpapiProtectorTest, StatusMappingDiffersByDirection) {
    struct Row {
        std::uint32_t status;
        ProtectorError::Kind protect, unprotect;
    };
    using K = ProtectorError::Kind;
    // Bad data while unprotecting speaks about the wrap, so it is not accepted; while protecting
    // there is no wrap to blame, and the layer counts as unavailable. A missing key means the same
    // in both directions.
    const Row rows[] = {
        {st::ERROR_INVALID_DATA, K::Unavailable, K::NotAccepted},
        {st::NTE_BAD_DATA, K::Unavailable, K::NotAccepted},
        {st::E_INVALIDARG, K::Unavailable, K::Damaged},
        {st::NTE_BAD_KEYSET, K::KeyGone, K::KeyGone},
        {st::ERROR_FILE_NOT_FOUND, K::KeyGone, K::KeyGone},
        {st::NTE_KEYSET_NOT_DEF, K::KeyGone, K::KeyGone},
        {st::E_FAIL, K::Unavailable, K::Unavailable},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(dpapi_protect_failure(r.status).kind, r.protect) << std::hex << r.status;
        EXPECT_EQ(dpapi_unprotect_failure(r.status).kind, r.unprotect) << std::hex << r.status;
    }
}

class Tpm : public ::testing::Test {
protected:
    // The three members are initialized in the order they are declared, and each uses the ones
    // before it, so they must not be reordered. Protector and probe share one storage, so a status
    // set on it reaches both.
    std::shared_ptr<testing::FakeTpmStorage> storage = std::make_shared<testing::FakeTpmStorage>();
    std::shared_ptr<TpmProbe> probe = std::make_shared<TpmProbe>(storage, std::chrono::seconds(2));
    TpmProtector tpm{storage, probe};
    Key ark = key_of(1);
};

TEST_F(Tpm, WrapCreatesOneKeyPerEntryAndUnwraps) {
    auto wrap = tpm.wrap(ark, context());
    ASSERT_TRUE(wrap);
    // Two header bytes and one 256-byte block from the 2048-bit RSA key. The first header byte is
    // the format, the second the padding hash: 1 for SHA-256 and 2 for SHA-1.
    ASSERT_EQ(wrap->size(), 258u);
    EXPECT_EQ((*wrap)[0], 1);
    EXPECT_EQ((*wrap)[1], 1);
    ASSERT_EQ(storage->state->created.size(), 1u);
    EXPECT_EQ(storage->state->created[0],
              (std::vector<platform::TpmKeyProperty>{
                  {"Length", 2048}, {"Key Usage", 1}, {"PCP_KEY_USAGE_POLICY", 2}, {"Export Policy", 0}}));
    EXPECT_TRUE(storage->state->keys.contains(
        "Orvane-0f8fad5b-d9cb-469f-a165-70867728950e-7c9e6679-7425-40de-944b-e07fc1f90ae7"));
    // Seven characters for "Orvane-", 36 for the vault id, one hyphen and 36 for the entry id.
    EXPECT_EQ(tpm_key_name(context())->size(), 80u);
    ASSERT_TRUE(tpm.wrap(ark, context()));
    EXPECT_EQ(storage->state->created.size(), 1u) << "the second wrap reuses the key";

    auto back = tpm.unwrap(*wrap, context());
    ASSERT_TRUE(back);
    EXPECT_TRUE(ct_equal(back->view(), ark.view()));
}

TEST_F(Tpm, FallsBackToSha1AndUnwrapsWithTheStoredHash) {
    // Makes the SHA-256 attempt fail for a reason that says nothing about the key, which is what
    // leads to the second attempt with SHA-1.
    storage->state->encrypt_sha256_status = 0x80090029;  // an "other" status
    auto wrap = tpm.wrap(ark, context());
    ASSERT_TRUE(wrap);
    EXPECT_EQ((*wrap)[1], 2);
    // SHA-256 works again from here, yet the old wrap must still open with the hash recorded in
    // its second byte.
    storage->state->encrypt_sha256_status.reset();
    EXPECT_TRUE(tpm.unwrap(*wrap, context()));
    // A missing key is not a reason to try the other hash, so this status comes back as an error.
    storage->state->encrypt_sha256_status = st::NTE_NO_KEY;
    EXPECT_EQ(tpm.wrap(ark, context()).error(), ProtectorError::key_gone());
}

TEST_F(Tpm, CreateRaceResolvesThroughExists) {
    // Stands for another process that creates the same key first. The protector's own creation
    // then finds the name taken, and it must use the key that is there.
    storage->state->rival_key = 0x11;
    auto wrap = tpm.wrap(ark, context());
    ASSERT_TRUE(wrap);
    // The fake encrypts by XOR with the key byte: the wrap is under the rival's key.
    ASSERT_EQ(wrap->size(), 258u);
    // The ark starts at index 4, after the two header bytes and two bytes at the front of the
    // fake's block.
    for (std::size_t i = 0; i < 32; ++i) ASSERT_EQ((*wrap)[4 + i], ark[i] ^ 0x11) << i;
    EXPECT_EQ(storage->state->keys.at(*tpm_key_name(context())), 0x11);
    EXPECT_EQ(storage->state->keys.size(), 1u);
    storage->state->rival_key.reset();
    auto back = tpm.unwrap(*wrap, context());
    ASSERT_TRUE(back);
    EXPECT_TRUE(ct_equal(back->view(), ark.view()));
}

TEST_F(Tpm, BadWrapsAreDamagedWithoutTouchingTheStore) {
    Bytes good = *tpm.wrap(ark, context());
    int probes = storage->state->probes;
    Bytes short_wrap(good.begin(), good.end() - 1);
    // Formats other than 1 are refused, and the hash bytes 0 and 3 lie just outside the two known
    // values. The short wrap is 257 bytes long.
    Bytes bad_format = good, bad_hash0 = good, bad_hash3 = good;
    bad_format[0] = 2;
    bad_hash0[1] = 0;
    bad_hash3[1] = 3;
    for (const Bytes& w : {short_wrap, bad_format, bad_hash0, bad_hash3})
        EXPECT_EQ(tpm.unwrap(w, context()).error(), ProtectorError::damaged());
    EXPECT_EQ(storage->state->probes, probes);
    ProtectorContext nul = context();
    // A NUL would end the key name early wherever it is read as a C string, so such a context is
    // refused before any of the three operations can use a name.
    nul.vault_id[3] = '\0';
    EXPECT_EQ(tpm.wrap(ark, nul).error(), ProtectorError::damaged());
    EXPECT_EQ(tpm.unwrap(good, nul).error(), ProtectorError::damaged());
    EXPECT_EQ(tpm.delete_key(nul).error(), ProtectorError::damaged());
    // The wrap itself is good here; it is the decrypted result that has the wrong length for a
    // key.
    storage->state->plaintext_length = 31;
    EXPECT_EQ(tpm.unwrap(good, context()).error(), ProtectorError::damaged());
}

TEST_F(Tpm, DecryptStatusesMapToProtectorErrors) {
    Bytes good = *tpm.wrap(ark, context());
    // Three of the codes begin with 0x8028, but one means the key is gone and two mean
    // unavailable, so they cannot be mapped by that prefix alone. A cancelled prompt counts as not
    // accepted, since the key still exists.
    const std::pair<std::uint32_t, ProtectorError> rows[] = {
        {st::NTE_BAD_DATA, ProtectorError::not_accepted()},
        {st::NTE_USER_CANCELLED, ProtectorError::not_accepted()},
        {st::NTE_NO_KEY, ProtectorError::key_gone()},
        {0x8028008B, ProtectorError::key_gone()},
        {st::NTE_DEVICE_NOT_READY, ProtectorError::unavailable()},
        {0x80284001, ProtectorError::unavailable()},
        {0x80280906, ProtectorError::unavailable()},
    };
    for (auto [status, want] : rows) {
        storage->state->decrypt_status = status;
        EXPECT_EQ(tpm.unwrap(good, context()).error(), want) << std::hex << status;
    }
}

TEST_F(Tpm, DeleteTreatsAMissingKeyAsDeleted) {
    ASSERT_TRUE(tpm.wrap(ark, context()));
    EXPECT_TRUE(tpm.delete_key(context()));
    EXPECT_TRUE(storage->state->keys.empty());
    // Deleting twice succeeds, so an interrupted removal can simply be repeated.
    EXPECT_TRUE(tpm.delete_key(context()));
    ASSERT_TRUE(tpm.wrap(ark, context()));
    // Only a missing key is treated as success; here the key exists and the user declined, so the
    // caller must hear of it.
    storage->state->delete_status = st::NTE_USER_CANCELLED;
    EXPECT_EQ(tpm.delete_key(context()).error(), ProtectorError::not_accepted());
}

TEST(TpmProbeTest, AnswersFromThePlatformType) {
    auto storage = std::make_shared<testing::FakeTpmStorage>();
    for (auto [type, want] : {std::pair{u"TPM 2.0", true}, {u"", false}, {u"tpm lower", false}, {u"Software", false}}) {
        storage->state->platform_type = type;
        // A new probe for each row, because a probe keeps a positive answer and the first row
        // would decide the rest. The lower-case row shows that the match depends on case.
        TpmProbe probe(storage, std::chrono::seconds(2));
        EXPECT_EQ(probe.is_available(kPlatformCryptoProvider), want);
    }
    storage->state->provider_status = st::NTE_PROV_DLL_NOT_FOUND;
    TpmProtector tpm(storage, std::make_shared<TpmProbe>(storage, std::chrono::seconds(2)));
    EXPECT_FALSE(tpm.is_available());
    EXPECT_EQ(tpm.wrap(key_of(1), context()).error(), ProtectorError::unavailable());
    // 258 bytes of 1 have the right length, format and hash byte, so the wrap passes the shape
    // checks and the answer is about the missing provider.
    EXPECT_EQ(tpm.unwrap(Bytes(258, 1), context()).error(), ProtectorError::unavailable());
    EXPECT_EQ(tpm.delete_key(context()).error(), ProtectorError::unavailable());
}

TEST(TpmProbeTest, ALateProbeIsWaitedOnAgainNotRestarted) {
    auto storage = std::make_shared<testing::FakeTpmStorage>();
    // Longer than the 200 ms wait, so the first call gives up with false while the probe is still
    // running. The second call needs only about the last 100 ms, and the loop leaves room for a
    // slow machine.
    storage->state->probe_delay = std::chrono::milliseconds(300);
    TpmProbe probe(storage, std::chrono::milliseconds(200));
    EXPECT_FALSE(probe.is_available(kPlatformCryptoProvider));
    bool answered = false;
    for (int i = 0; i < 10 && !answered; ++i) answered = probe.is_available(kPlatformCryptoProvider);
    EXPECT_TRUE(answered);
    EXPECT_EQ(storage->state->probes, 1) << "later calls wait on the same probe";
    storage->state->platform_type = u"none";
    EXPECT_TRUE(probe.is_available(kPlatformCryptoProvider)) << "a positive answer is kept";
    EXPECT_EQ(storage->state->probes, 1);
}

TEST(TpmProbeTest, OtherProvidersAreProbedEveryTime) {
    auto storage = std::make_shared<testing::FakeTpmStorage>();
    TpmProtector tpm(storage, std::make_shared<TpmProbe>(storage, std::chrono::seconds(2)), "Another Provider");
    EXPECT_TRUE(tpm.is_available());
    EXPECT_TRUE(tpm.is_available());
    // The kept answer belongs to the platform provider alone; under another provider name two
    // questions cost two probes.
    EXPECT_EQ(storage->state->probes, 2);
}

TEST(TpmText, DecodesUtf16WithReplacement) {
    // Pairs are low byte first, so 0x00 0xD8 is the high surrogate D800 with no partner. It
    // becomes U+FFFD, the bytes EF BF BD, and the x after it is kept. The zero pair ends the text,
    // so y is dropped.
    Bytes b = {'T', 0, 'P', 0, 'M', 0, 0x00, 0xD8, 'x', 0, 0, 0, 'y', 0};
    EXPECT_EQ(decode_utf16_text(b), "TPM\xEF\xBF\xBDx");
}

TEST(TpmWithVault, RoundTripThroughTheUnlockFlow) {
    auto storage = std::make_shared<testing::FakeTpmStorage>();
    TpmProtector tpm(storage, std::make_shared<TpmProbe>(storage, std::chrono::seconds(2)));
    Key ark = key_of(1);
    VaultFile file = *new_vault_file(ark, key_of(2), Instant{});
    ASSERT_TRUE(add_protector(file, ark, tpm, Instant{}));
    Protector* ps[] = {&tpm};
    EXPECT_TRUE(unlock_vault(file, ps));
    // Acts as if the TPM had been cleared. The file still holds the wrap, but its key no longer
    // exists, and the error of the only protector comes out of unlock_vault.
    storage->state->keys.clear();
    EXPECT_EQ(unlock_vault(file, ps).error(), ProtectorError::key_gone());
}

}  // namespace
}  // namespace orvane::vault
