/*
 * Checks how the key entries of a vault change after its first boot: a hardware protector is
 * enrolled, one that no longer works is replaced, and the bootstrap one is dropped. Vaults come
 * from a real run_vault_boot, and a change has to show both in the open vault and in vault.json.
 * Order matters: the bootstrap entry may go only after the hardware is proven and the kit
 * confirmed, and the ids of replaced entries wait in old_hardware_keys until their keys are
 * deleted. The last test runs the whole sequence through upkeep_device_keys.
 */
#include "orvane/boot/protector_upkeep.hpp"

#include <gtest/gtest.h>

#include "boot_test_support.hpp"
#include "orvane/testing/capture_log_sink.hpp"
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
    // std::get throws if the boot ended in any other state, so a test does not go on with a vault
    // that was not unlocked.
    OpenedVault first_run() {
        BootInputs in;
        in.folder = folder_;
        in.protectors.bootstrap = &dpapi_;
        auto result = run_vault_boot(in, BootServices{});
        return std::move(std::get<BootUnlocked>(result).vault);
    }
    // Reads the file anew instead of the open vault, so a change made only in memory does not
    // pass. The kinds come in file order, which the tests compare too.
    std::vector<Tag> kinds_on_disk() const {
        std::vector<Tag> out;
        const auto file = vault::read_vault_file(tmp_.path() / "vault.json");
        for (const auto& e : file->protectors) out.push_back(e.kind.tag());
        return out;
    }

    TempFolder tmp_;
    DataFolder folder_ = data_folder_at(tmp_.path());
    FixedKeyProtector dpapi_;
    // A reset chip is played by a second protector built with 120: what one of the two has
    // wrapped, the other cannot open.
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
    // The key name is made of the vault id and the entry id, so the id of a removed entry still
    // leads to the key that belonged to it.
    EXPECT_EQ(entry.meta.at("key_name"), "Orvane-" + vault.file.vault_id.to_string() + "-" + entry.id.to_string());

    const std::string before = read_text(tmp_.path() / "vault.json");
    vault.hardware_proven = false;  // a later run: proven again by unlocking
    auto again = enrol_hardware_protector(folder_, vault, "Microsoft Platform Crypto Provider", tpm_);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, Enrolment{AlreadyEnrolled{}});
    // Enrolling again must leave the file byte for byte as it was, although the proof in memory
    // was reset.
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
    // Still one TPM entry: the new one takes the place of the old instead of joining it.
    EXPECT_EQ(kinds_on_disk(), (std::vector{Tag::dpapi, Tag::recovery, Tag::tpm}));
    EXPECT_NE(vault.file.protectors.back().id, old_id);
    // The old key is queued here and not yet deleted; that is a later step of the upkeep.
    EXPECT_EQ(vault.old_hardware_keys, std::vector<base::Uuid>{old_id});
    // The .bak is brought up to date as well, or falling back to it would bring back the entry
    // that no longer opens.
    EXPECT_EQ(read_text(tmp_.path() / "vault.json.bak"), read_text(tmp_.path() / "vault.json"));
}

TEST_F(ProtectorUpkeep, NoHardwareAndRefusals) {
    auto vault = first_run();
    // A protector that is unavailable counts as no hardware, one that does not accept as a
    // refusal. Both come back as results and not as errors, and neither adds an entry.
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
    // The hardware is proven and the recovery entry is there; the unconfirmed kit alone keeps the
    // bootstrap protector.
    EXPECT_FALSE(*drop_bootstrap_protector(folder_, vault, false));
    EXPECT_EQ(kinds_on_disk(), (std::vector{Tag::dpapi, Tag::recovery, Tag::tpm}));
    EXPECT_TRUE(*drop_bootstrap_protector(folder_, vault, true));
    EXPECT_EQ(kinds_on_disk(), (std::vector{Tag::recovery, Tag::tpm}));
    EXPECT_EQ(read_text(tmp_.path() / "vault.json.bak"), read_text(tmp_.path() / "vault.json"));
    EXPECT_TRUE(vault.old_hardware_keys.empty());  // DPAPI has no key to delete

}

TEST_F(ProtectorUpkeep, PendingKeysWaitWhileErasing) {
    VaultSession session(folder_);
    // While erasing is set, the call deletes nothing and reports zero keys.
    session.set_erasing(true);
    EXPECT_EQ(delete_pending_device_keys(session, "p", tpm_), 0u);
}

TEST_F(ProtectorUpkeep, UnlockedRunReplacesTheHardwareEntryDeletesItsKeyAndDropsTheBootstrap) {
    auto sink = std::make_shared<base::CaptureLogSink>();
    auto router = std::make_shared<base::LogRouter>();
    router->add_sink(sink);
    const base::Logger log(router, "orvane_app_lib");
    // The session logs under a target of its own, which lets the list below tell its lines from
    // those of the upkeep.
    VaultSession session(folder_, SessionOptions{.log = log.with_target("orvane_app_lib::vault_session")});

    // Nothing is open yet.
    upkeep_device_keys(session, tpm_, log);
    auto failed = sink->find("hardware protector enrolment failed", base::LogLevel::warn);
    ASSERT_TRUE(failed);
    // Without an open vault the upkeep ends with a warning that names the step it could not do.
    EXPECT_EQ(failed->field("step"), "find the unlocked vault");

    // A vault whose TPM entry a reset chip no longer opens, and whose kit is confirmed.
    auto vault = first_run();
    // The entry is made with 120 while the upkeep is given tpm_, built with 90, so the entry
    // cannot be opened and has to be replaced.
    FixedKeyProtector before_reset(vault::ProtectorKind(Tag::tpm), 120);
    ASSERT_TRUE(enrol_hardware_protector(folder_, vault, "p", before_reset));
    vault.hardware_proven = false;
    // Emptied so that any key deleted later was queued by the upkeep itself.
    vault.old_hardware_keys.clear();
    // The upkeep takes no flag for the kit; it learns of the confirmation from this entry in the
    // vault file.
    for (auto& e : vault.file.protectors)
        if (e.kind.tag() == Tag::recovery) e.meta[std::string(vault::recovery_verified_key)] = "2026-01-01T00:00:00Z";
    session.with_open_vault([&](std::optional<OpenedVault>& v) { v.emplace(std::move(vault)); });
    // Drops the warning from the first call, since every line is compared below.
    sink->clear();

    upkeep_device_keys(session, tpm_, log);
    std::vector<std::string> said;
    for (const auto& line : sink->lines()) said.push_back(line.target + ": " + line.message);
    // The order is part of the check: the new entry is enrolled before the old key is deleted, and
    // the bootstrap protector goes after that, so a working entry exists throughout.
    EXPECT_EQ(said, (std::vector<std::string>{
                        "orvane_app_lib::vault_session: hardware protector enrolled",
                        "orvane_app_lib::vault_session: old device key deleted",
                        "orvane_app_lib::vault_session: bootstrap protector removed",
                        "orvane_app_lib::vault_session: kit confirmed, hardware works",
                        "orvane_app_lib: hardware protector enrolment",
                    }));
    EXPECT_EQ(sink->find("hardware protector enrolment")->field("enrolment"), "Enrolled");
    EXPECT_EQ(sink->find("kit confirmed, hardware works")->field("bootstrap_removed"), "true");
    EXPECT_EQ(kinds_on_disk(), (std::vector{Tag::recovery, Tag::tpm}));
    // The queue is empty once the key is deleted, so a later run does not try it again.
    session.with_open_vault([](std::optional<OpenedVault>& v) { EXPECT_TRUE(v->old_hardware_keys.empty()); });
}

}  // namespace
}  // namespace orvane::boot
