/*
 * Runs the iCloud offer code on a temporary data folder: reading the offer, moving the offered
 * backups into place, and the choice a boot makes between an offer and the vault already there. An
 * offer is two things on disk, icloud-offer.json and a backups-icloud folder. The tests that adopt
 * one first make a real vault with run_vault_boot, so the vault backup inside the offer is
 * genuine. Adoption either swaps the whole set, after which a boot asks for recovery, or puts the
 * old files back and keeps the offer. Through BootRunner, the HandOver answers decide whether the
 * existing vault may be moved.
 */
#include "orvane/boot/icloud_offer.hpp"

#include <gtest/gtest.h>

#include "boot_test_support.hpp"
#include "orvane/boot/boot_runner.hpp"
#include "orvane/boot/vault_boot.hpp"
#include "orvane/testing/manual_clock.hpp"

namespace orvane::boot {
namespace {

using testing::data_folder_at;
using testing::FixedKeyProtector;
using testing::read_text;
using testing::TempFolder;
using testing::write_text;

// The ready pair is an array, read by position into the two fields of IcloudRestore. The member
// "extra" is there to show that unknown members do not spoil the offer.
constexpr std::string_view ready_offer = R"({"ready":["2026-01-04","from the Mac"],"downloading":false,"empty":0,"extra":1})";

class IcloudOfferTest : public ::testing::Test {
protected:
    fs::path at(std::string_view name) const { return tmp_.path() / name; }
    // An unused vault from a first run, and an offer with its own copy.
    void unused_vault_and_offer() {
        BootInputs in;
        in.folder = folder_;
        in.protectors.bootstrap = &dpapi_;
        // This boot has to come first: it writes vault.json, orvane.db and
        // backups/vault.backup.json, and the last of these is copied into the offer below.
        ASSERT_TRUE(std::holds_alternative<BootUnlocked>(run_vault_boot(in, BootServices{})));
        write_text(at("backups-icloud/2026-01-04.db"), "offered backup");
        write_text(at("backups-icloud/vault.backup.json"), read_text(at("backups/vault.backup.json")));
        write_text(at("icloud-offer.json"), ready_offer);
    }

    TempFolder tmp_;
    // Built from tmp_, so it has to be declared after it.
    DataFolder folder_ = data_folder_at(tmp_.path());
    FixedKeyProtector dpapi_;
    // 1767608100 is 2026-01-05 10:15:00 UTC, which gives the folder name
    // backups-old-20260105T101500Z that the tests look for.
    base::ManualClock clock_{std::chrono::system_clock::time_point(std::chrono::seconds(1767608100))};
};

TEST_F(IcloudOfferTest, OfferReading) {
    auto offer = parse_icloud_offer(ready_offer);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->ready, (IcloudRestore{"2026-01-04", "from the Mac"}));
    // A repeated key refuses the whole offer instead of letting the last value win; on the next
    // line a string where a boolean belongs does the same.
    EXPECT_FALSE(parse_icloud_offer(R"({"downloading":false,"downloading":true,"empty":0})"));
    EXPECT_FALSE(parse_icloud_offer(R"({"downloading":"no","empty":0})"));

    write_text(at("icloud-offer.json"), ready_offer);
    // Waiting asks for the offer file alone, while reading also needs the backups-icloud folder;
    // an empty folder is enough.
    EXPECT_TRUE(icloud_offer_waiting(tmp_.path()));
    EXPECT_FALSE(read_icloud_offer(tmp_.path()));  // no backups-icloud folder
    fs::create_directories(at("backups-icloud"));
    EXPECT_TRUE(read_icloud_offer(tmp_.path()));

    auto copies = parse_icloud_copies(R"({"flat":{"until":"u","key":"k"},"folders":["a"],"flat_checked":false})");
    ASSERT_TRUE(copies);
    // Writing uses a fixed member order whatever order was read, and a machine that was absent
    // comes out as null.
    EXPECT_EQ(serialize_icloud_copies(*copies), R"({"machine":null,"folders":["a"],"flat_checked":false,"flat":{"key":"k","until":"u"}})");
}

TEST_F(IcloudOfferTest, AdoptionMovesTheUnusedVaultAsideAndTheBootAsksForTheCode) {
    unused_vault_and_offer();
    auto adopted = adopt_icloud_backup(folder_, clock_);
    ASSERT_TRUE(adopted) << adopted.error().step;
    EXPECT_EQ(adopted->first, "2026-01-04");
    const auto aside = at("backups-old-20260105T101500Z");
    // The old vault backup leaves the backups folder too, since the offered one takes its place
    // there.
    for (auto name : {"vault.json", "orvane.db", "vault.backup.json"}) EXPECT_TRUE(fs::exists(aside / name)) << name;
    EXPECT_FALSE(fs::exists(at("vault.json")));
    EXPECT_EQ(read_text(at("backups/2026-01-04.db")), "offered backup");
    EXPECT_FALSE(fs::exists(at("icloud-offer.json")));
    EXPECT_FALSE(fs::exists(at("backups-icloud")));
    EXPECT_EQ(parse_icloud_copies(read_text(at("icloud-copies.json")))->flat_checked, true);

    BootInputs in;
    in.folder = folder_;
    in.protectors.bootstrap = &dpapi_;
    // dpapi_ opened the old vault, so being asked for recovery here shows that the old vault.json
    // no longer plays a part and only the adopted backups are found.
    auto again = run_vault_boot(in, BootServices{});
    ASSERT_TRUE(std::holds_alternative<BootNeedsRecovery>(again));
    EXPECT_EQ(std::get<BootNeedsRecovery>(again).reason, RecoveryReason::of(RecoveryTag::OnlyBackupsFound));
}

TEST_F(IcloudOfferTest, AFailedMoveRollsEverythingBack) {
    unused_vault_and_offer();
    // A folder where vault.json must go: that rename cannot succeed.
    write_text(at("backups/vault.json/blocker"), "x");
    // Kept so that the vault can be compared after the failure: it must be back with its old
    // contents, not just exist.
    const std::string vault_before = read_text(at("vault.json"));
    auto adopted = adopt_icloud_backup(folder_, clock_);
    ASSERT_FALSE(adopted);
    // The error names the step that failed, here the one that moves the old files, before the
    // offer takes their place.
    EXPECT_EQ(adopted.error().step, "keep your old backups aside");
    EXPECT_EQ(read_text(at("vault.json")), vault_before);
    EXPECT_TRUE(fs::exists(at("orvane.db")));
    // A vault may have no .bak at all, so its absence alone is fine. This fails only if the .bak
    // is missing from the data folder and stranded in the aside folder.
    EXPECT_TRUE(fs::exists(at("vault.json.bak")) || !fs::exists(at("backups-old-20260105T101500Z/vault.json.bak")));
    EXPECT_TRUE(fs::exists(at("backups/vault.backup.json")));
    // The offer has to survive as a whole, file and folder, or it could not be read again after
    // the failure.
    EXPECT_TRUE(fs::exists(at("backups-icloud/2026-01-04.db")));
    EXPECT_TRUE(fs::exists(at("icloud-offer.json")));
}

// An offer from another computer's vault, waiting in an empty data folder.
void offer_from_elsewhere(const fs::path& data, FixedKeyProtector& protector) {
    // Everything the caller needs is copied into data before this folder goes out of scope.
    TempFolder elsewhere;
    BootInputs in;
    in.folder = data_folder_at(elsewhere.path());
    in.protectors.bootstrap = &protector;
    // The ASSERT macros return without a value, so a helper that uses them has to be void.
    ASSERT_TRUE(std::holds_alternative<BootUnlocked>(run_vault_boot(in, BootServices{})));
    write_text(data / "backups-icloud/2026-01-04.db", "offered backup");
    write_text(data / "backups-icloud/vault.backup.json", read_text(elsewhere.path() / "backups/vault.backup.json"));
    write_text(data / "icloud-offer.json", ready_offer);
}

TEST_F(IcloudOfferTest, AtFirstStartAnUnusedVaultMakesWayForTheOffer) {
    // The offered vault is locked by a protector of another kind than dpapi_, as one from another
    // computer would be.
    FixedKeyProtector their_mac(vault::ProtectorKind(vault::ProtectorKind::Tag::keychain), 50);
    offer_from_elsewhere(tmp_.path(), their_mac);
    VaultSession session(folder_);
    HandOver checks;
    // Fixed answers instead of a look at real data: the database is unused and the backup holds
    // nothing of the user's. Together they let the vault this first start creates be moved aside.
    checks.database_unused = [](const db::Database&) { return true; };
    checks.backup_holds_user_data = [](const fs::path&, const vault::Key&) { return false; };
    BootRunner runner(session, DeviceProtectors{&dpapi_, nullptr}, BootServices{}, checks);
    auto status = runner.complete_vault_boot(FirstOpen{});
    ASSERT_TRUE(status);
    // The status describes the vault after the swap: the offer is reported as restored, yet the
    // recovery code is still needed to open it.
    EXPECT_EQ(status->state, "needs_recovery");
    EXPECT_EQ(status->cause, std::optional<std::string>("only_backups_found"));
    EXPECT_EQ(status->icloud_restore, std::optional<std::string>("restored"));
    EXPECT_EQ(read_text(at("backups/2026-01-04.db")), "offered backup");
    EXPECT_FALSE(fs::exists(at("icloud-offer.json")));
}

TEST_F(IcloudOfferTest, AVaultInUseForgetsTheOffer) {
    FixedKeyProtector their_mac(vault::ProtectorKind(vault::ProtectorKind::Tag::keychain), 50);
    offer_from_elsewhere(tmp_.path(), their_mac);
    VaultSession session(folder_);
    BootRunner runner(session, DeviceProtectors{&dpapi_, nullptr}, BootServices{});  // no answers: in use
    auto status = runner.complete_vault_boot(FirstOpen{});
    ASSERT_TRUE(status);
    // The new vault stays open and the offer is dropped, file and folder, so the next start does
    // not meet it again.
    EXPECT_EQ(status->state, "unlocked");
    EXPECT_FALSE(status->icloud_restore);
    EXPECT_FALSE(fs::exists(at("backups-icloud")));
    EXPECT_FALSE(fs::exists(at("icloud-offer.json")));
    EXPECT_TRUE(fs::exists(at("vault.json")));
}

TEST_F(IcloudOfferTest, PendingOfferForSync) {
    VaultSession session(folder_);
    EXPECT_EQ(pending_icloud_offer(session, true), PendingIcloudOffer::None);
    write_text(at("icloud-offer.json"), R"({"downloading":true,"empty":0})");
    // No open vault: nothing to protect.
    EXPECT_EQ(pending_icloud_offer(session, true), PendingIcloudOffer::None);
    // A default OpenedVault will do, since the answer here turns on whether a vault is open and
    // not on what it holds.
    session.with_open_vault([](std::optional<OpenedVault>& v) { v.emplace(); });
    EXPECT_EQ(pending_icloud_offer(session, true), PendingIcloudOffer::Waiting);
    // Same files and same open vault as the line before; the second argument alone turns Waiting
    // into None.
    EXPECT_EQ(pending_icloud_offer(session, false), PendingIcloudOffer::None);
    // Nothing is ready and the download has ended, so there is nothing left to wait for and the
    // offer counts as Stale.
    write_text(at("icloud-offer.json"), R"({"downloading":false,"empty":0})");
    EXPECT_EQ(pending_icloud_offer(session, true), PendingIcloudOffer::Stale);
    settle_icloud_offer(tmp_.path());
    EXPECT_FALSE(icloud_offer_waiting(tmp_.path()));
}

}  // namespace
}  // namespace orvane::boot
