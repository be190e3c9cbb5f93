/*
 * These tests run the protector over a key store layer whose keyring fails every call, so that a
 * key file in a temporary directory has to supply the user key. They wrap a key, change file and
 * directory modes between calls, and check which error an unwrap or wrap then reports. The main
 * distinction is between a store that can't be used now, a blob that isn't accepted, and a key
 * that is gone. The last test checks the status mapping directly, without a protector.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "orvane/platform/dpapi.hpp"
#include "orvane/platform/protector_status.hpp"
#include "orvane/vault/dpapi_protector.hpp"
#include "temp_dir.hpp"
#include "test_util.hpp"

namespace orvane::vault {
namespace {

namespace fs = std::filesystem;
namespace st = platform::status;
using testing::key_of;

// Builds an equal context on each call, so a wrap and a later unwrap agree on it and a failure has
// to come from the key store.
ProtectorContext context() { return {"0f8fad5b-d9cb-469f-a165-70867728950e", "7c9e6679-7425-40de-944b-e07fc1f90ae7", 1}; }

// A session whose keyring never answers.
class SilentKeyring final : public platform::UserKeyStore {
public:
    base::Result<std::optional<base::SecretBuffer>, std::uint32_t> load() override { return silent(); }
    base::Result<base::SecretBuffer, std::uint32_t> store(const base::SecretBuffer&) override { return silent(); }
    base::Result<void, std::uint32_t> remove() override { return silent(); }

private:
    // One std::unexpected converts to all three result types above, so load, store and remove fail
    // with the same status.
    static std::unexpected<std::uint32_t> silent() { return std::unexpected(st::NTE_DEVICE_NOT_READY); }
};

// The protector over a silent keyring and a key file, and its layer, which
// tells where the key of the last call came from.
struct ProtectorOver {
    // Declared before protector because members are initialised in declaration order and protector
    // is built from layer.
    std::shared_ptr<platform::UserKeyDataProtection> layer;
    DpapiProtector protector;

    explicit ProtectorOver(const fs::path& key_file)
        : layer(std::make_shared<platform::UserKeyDataProtection>(std::make_shared<SilentKeyring>(),
                                                                  std::make_shared<platform::FileKeyStore>(key_file))),
          protector(layer) {}
};

TEST(DpapiProtectorKeyStoreTest, AKeyFileOthersCouldReachIsUnavailableBothWays) {
    testing::TempDir dir;
    fs::path key_file = dir / "cfg" / "user-protection.key";
    ProtectorOver over(key_file);
    DpapiProtector& p = over.protector;
    Key ark = key_of(1);
    // The test doesn't create the cfg directory or the key file: this first wrap does, and the
    // checks below need both.
    auto wrap = p.wrap(ark, context());
    ASSERT_TRUE(wrap);
    EXPECT_TRUE(fs::exists(key_file));

    // Opened up to others, the key may be one they planted: it is not used,
    // and the refusal neither reads as a wrong secret nor as a lost key.
    ASSERT_EQ(::chmod(key_file.c_str(), 0644), 0);
    EXPECT_EQ(p.unwrap(*wrap, context()).error(), ProtectorError::unavailable());
    EXPECT_EQ(p.wrap(ark, context()).error(), ProtectorError::unavailable());
    ASSERT_EQ(::chmod(key_file.c_str(), 0600), 0);
    // The file is private again here, so the refusal that follows comes from the directory's mode
    // alone.
    ASSERT_EQ(::chmod(key_file.parent_path().c_str(), 0755), 0);
    EXPECT_EQ(p.unwrap(*wrap, context()).error(), ProtectorError::unavailable());
    ASSERT_EQ(::chmod(key_file.parent_path().c_str(), 0700), 0);
    // With both modes restored the earlier wrap opens again, which shows that the refused calls
    // neither replaced nor removed the key.
    auto back = p.unwrap(*wrap, context());
    ASSERT_TRUE(back);
    EXPECT_TRUE(ct_equal(back->view(), ark.view()));
}

TEST(DpapiProtectorKeyStoreTest, AKeyringThatDoesNotAnswerIsNotALostKey) {
    testing::TempDir dir;
    fs::path key_file = dir / "cfg" / "user-protection.key";
    ProtectorOver over(key_file);
    DpapiProtector& p = over.protector;
    // Without the OUP1 prefix the blob is turned down as not accepted, even though the keyring is
    // silent. The next blob differs just in its first four bytes and gets as far as the key
    // store's answer.
    EXPECT_EQ(p.unwrap(Bytes(60, 1), context()).error(), ProtectorError::not_accepted());
    Bytes blob(60, 1);
    std::memcpy(blob.data(), "OUP1", 4);
    EXPECT_EQ(p.unwrap(blob, context()).error(), ProtectorError::unavailable());
    EXPECT_FALSE(fs::exists(key_file)) << "an unwrap never makes a key";
}

TEST(DpapiProtectorKeyStoreTest, RefusalsAndSilenceMapToUnavailable) {
    for (std::uint32_t h : {st::E_ACCESSDENIED, st::NTE_DEVICE_NOT_READY, st::from_errno(EACCES), st::from_errno(EPERM)}) {
        EXPECT_EQ(dpapi_protect_failure(h), ProtectorError::unavailable()) << std::hex << h;
        EXPECT_EQ(dpapi_unprotect_failure(h), ProtectorError::unavailable()) << std::hex << h;
    }
}

}  // namespace
}  // namespace orvane::vault
