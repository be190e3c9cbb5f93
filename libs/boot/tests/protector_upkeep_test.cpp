#include "orvane/boot/protector_upkeep.hpp"

#include <gtest/gtest.h>

#include "boot_test_support.hpp"
#include "orvane/boot/vault_boot.hpp"
#include "orvane/vault/storage.hpp"

namespace orvane::boot {
namespace {

using testing::data_folder_at;
using testing::FixedKeyProtector;
using testing::read_text;
using testing::TempFolder;
using Tag = vault::ProtectorKind::Tag;

class ProtectorUpkeep : public ::testing::Test {
protected:
    OpenedVault first_run() {
        BootInputs in;
        in.folder = folder_;
        in.protectors.bootstrap = &dpapi_;
        auto result = run_vault_boot(in, BootServices{});
        return std::move(std::get<BootUnlocked>(result).vault);
    }
    std::vector<Tag> kinds_on_disk() const {
        std::vector<Tag> out;
        const auto file = vault::read_vault_file(tmp_.path() / "vault.json");
        for (const auto& e : file->protectors) out.push_back(e.kind.tag());
        return out;
    }

    TempFolder tmp_;
    DataFolder folder_ = data_folder_at(tmp_.path());
    FixedKeyProtector dpapi_;
    FixedKeyProtector tpm_{vault::ProtectorKind(Tag::tpm), 90};
};

TEST_F(ProtectorUpkeep, EnrolThenAlreadyEnrolledWithoutWriting) {
    auto vault = first_run();
    auto enrolled = enrol_hardware_protector(folder_, vault, "Microsoft Platform Crypto Provider", tpm_);
    ASSERT_TRUE(enrolled);
    EXPECT_EQ(enrolment_debug(*enrolled), "Enrolled");
    EXPECT_TRUE(vault.hardware_proven);
    EXPECT_EQ(kinds_on_disk(), (std::vector{Tag::dpapi, Tag::recovery, Tag::tpm}));
    const auto& entry = vault.file.protectors.back();
    EXPECT_EQ(entry.meta.at("key_name"), "Orvane-" + vault.file.vault_id.to_string() + "-" + entry.id.to_string());

    const std::string before = read_text(tmp_.path() / "vault.json");
    vault.hardware_proven = false;  // a later run: proven again by unlocking
    auto again = enrol_hardware_protector(folder_, vault, "Microsoft Platform Crypto Provider", tpm_);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, Enrolment{AlreadyEnrolled{}});
    EXPECT_EQ(read_text(tmp_.path() / "vault.json"), before);
}

TEST_F(ProtectorUpkeep, GoneTpmKeyIsReplacedAndQueued) {
    auto vault = first_run();
    ASSERT_TRUE(enrol_hardware_protector(folder_, vault, "p", tpm_));
    const auto old_id = vault.file.protectors.back().id;
    vault.hardware_proven = false;
    // The chip was reset: its new key does not open the old entry.
    FixedKeyProtector reset_tpm(vault::ProtectorKind(Tag::tpm), 120);
    auto replaced = enrol_hardware_protector(folder_, vault, "p", reset_tpm);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(*replaced, Enrolment{Enrolled{}});
    EXPECT_EQ(kinds_on_disk(), (std::vector{Tag::dpapi, Tag::recovery, Tag::tpm}));
    EXPECT_NE(vault.file.protectors.back().id, old_id);
    EXPECT_EQ(vault.old_hardware_keys, std::vector<base::Uuid>{old_id});
    EXPECT_EQ(read_text(tmp_.path() / "vault.json.bak"), read_text(tmp_.path() / "vault.json"));
}

TEST_F(ProtectorUpkeep, NoHardwareAndRefusals) {
    auto vault = first_run();
    tpm_.refuse_wrap = vault::ProtectorError::unavailable();
    EXPECT_EQ(*enrol_hardware_protector(folder_, vault, "p", tpm_), Enrolment{NoHardware{}});
    tpm_.refuse_wrap = vault::ProtectorError::not_accepted();
    auto refused = enrol_hardware_protector(folder_, vault, "p", tpm_);
    EXPECT_EQ(enrolment_debug(*refused), "Refused(Denied)");
    EXPECT_EQ(kinds_on_disk(), (std::vector{Tag::dpapi, Tag::recovery}));
    // Without a working hardware protector the bootstrap one stays.
    EXPECT_FALSE(*drop_bootstrap_protector(folder_, vault, true));
}

TEST_F(ProtectorUpkeep, BootstrapGoesOnlyOnceTheKitIsConfirmed) {
    auto vault = first_run();
    ASSERT_TRUE(enrol_hardware_protector(folder_, vault, "p", tpm_));
    // A vault without a recovery entry keeps its bootstrap protector.
    OpenedVault no_kit = vault;
    std::erase_if(no_kit.file.protectors, [](const auto& e) { return e.kind.tag() == Tag::recovery; });
    EXPECT_FALSE(*drop_bootstrap_protector(folder_, no_kit, true));
    EXPECT_FALSE(*drop_bootstrap_protector(folder_, vault, false));
    EXPECT_EQ(kinds_on_disk(), (std::vector{Tag::dpapi, Tag::recovery, Tag::tpm}));
    EXPECT_TRUE(*drop_bootstrap_protector(folder_, vault, true));
    EXPECT_EQ(kinds_on_disk(), (std::vector{Tag::recovery, Tag::tpm}));
    EXPECT_EQ(read_text(tmp_.path() / "vault.json.bak"), read_text(tmp_.path() / "vault.json"));
    EXPECT_TRUE(vault.old_hardware_keys.empty());  // DPAPI has no key to delete

}

TEST_F(ProtectorUpkeep, PendingKeysWaitWhileErasing) {
    VaultSession session(folder_);
    session.set_erasing(true);
    EXPECT_EQ(delete_pending_device_keys(session, "p", tpm_), 0u);
}

}  // namespace
}  // namespace orvane::boot
