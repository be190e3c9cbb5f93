/*
 * Checks how a privacy report is built from a set of sources, how it is written as JSON, and how a
 * time-limited disk encryption query becomes one of three states. The fake sources hold plain
 * values that a test changes between calls, so one fixture can build several reports under a
 * different clock or backup listing. The sources start without a vault, so the fixture's helper
 * has to run before a report can succeed. The disk encryption test needs no fixture and passes in
 * its own query functions.
 */
#include <gtest/gtest.h>

#include <thread>

#include "fake_protector.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/testing/capture_log_sink.hpp"
#include "orvane/vault/data_key.hpp"
#include "orvane/vault/privacy_status.hpp"
#include "test_util.hpp"

namespace orvane::vault {
namespace {

using namespace std::chrono;
using Tag = ProtectorKind::Tag;

class FakeSources final : public PrivacySources {
public:
    std::optional<VaultView> vault;
    Result<std::string, SourceError> kit = std::string(R"({"has_kit":true})");
    // An empty list is a successful answer, unlike an error. The JSON test relies on it for a
    // backup count of 0 and a null last backup.
    Result<std::vector<year_month_day>, SourceError> dates = std::vector<year_month_day>{};
    // 1700000000 is 2023-11-14T22:13:20 UTC, the same day that today() returns. Change the two
    // together, or the date and rotation checks stop agreeing.
    Instant clock{1700000000, 0};

    std::optional<VaultView> open_vault() override { return vault; }
    Result<std::string, SourceError> recovery_kit_status() override { return kit; }
    std::optional<std::string> cipher_version() override { return "4.5.5 community"; }
    // This source fails in each test, yet reports are still built, and the JSON test expects
    // private_reminders to be false. An unreadable setting therefore reads as off and does not
    // fail the report.
    Result<bool, SourceError> private_reminders() override { return std::unexpected(SourceError::of("unreadable")); }
    Result<std::vector<year_month_day>, SourceError> backup_dates() override { return dates; }
    bool onedrive_warning() override { return false; }
    bool app_lock() override { return true; }
    std::optional<BackupProblem> backup_problem() override { return BackupProblem{"2023-11-14T00:00:00+00:00", "disk"}; }
    std::string integrity() override { return "ok"; }
    bool restore_requested() override { return false; }
    bool plaintext_leftover() override { return false; }
    bool old_backups_set_aside() override { return true; }
    Instant now() override { return clock; }
    year_month_day today() override { return 2023y / November / 14; }
};

class Privacy : public ::testing::Test {
protected:
    FakeSources src;
    Key ark = testing::key_of(1);

    // Makes a new vault with one entry for each kind, in the order given; an empty list leaves it
    // without entries. Calling it again replaces the earlier vault. A failed ASSERT here leaves
    // only this helper, before src.vault is set, and the calling test goes on.
    void open_with(const std::vector<Tag>& kinds) {
        VaultFile f = *new_vault_file(ark, testing::key_of(2), Instant{});
        for (Tag t : kinds) {
            testing::FakeProtector p(ProtectorKind{t});
            ASSERT_TRUE(add_protector(f, ark, p, Instant{}));
        }
        src.vault = PrivacySources::VaultView{f, true, ProtectorKind(Tag::dpapi), ProtectorKind(Tag::tpm)};
    }
};

TEST_F(Privacy, LockedOrClosedVaultRefuses) {
    EXPECT_EQ(build_privacy_status(src, DiskEncryption::unknown).error(), PrivacyStatusError::locked());
    open_with({Tag::dpapi});
    // Unlike a failed backup listing, an unreadable recovery kit stops the whole report, and the
    // source's own error is carried inside the report's error.
    src.kit = std::unexpected(SourceError::of("kit unreadable"));
    EXPECT_EQ(build_privacy_status(src, DiskEncryption::unknown).error(), PrivacyStatusError::recovery_kit(SourceError::of("kit unreadable")));
}

TEST_F(Privacy, DeviceProtectionNamesTheKindsHeld) {
    // Only the TPM and DPAPI kinds count as device protection. A recovery entry changes nothing:
    // with it alone the answer is "none", the same as for a vault with no entries.
    const std::pair<std::vector<Tag>, const char*> rows[] = {
        {{Tag::tpm, Tag::dpapi, Tag::recovery}, "both"},
        {{Tag::dpapi, Tag::recovery}, "dpapi"},
        {{Tag::tpm}, "tpm"},
        {{Tag::recovery}, "none"},
        {{}, "none"},
    };
    for (auto& [kinds, want] : rows) {
        open_with(kinds);
        EXPECT_EQ(build_privacy_status(src, DiskEncryption::on)->device_protection, want);
    }
}

TEST_F(Privacy, RotationAndBackupFields) {
    open_with({Tag::dpapi});
    src.vault->file.extra["keys_rotated_at"] = "2023-11-14T22:11:40Z";  // 100 seconds ago
    // Today is 14 November, so the backup dated the 21st lies in the future and the 13th is
    // reported as the last one. The count still includes all three dates.
    src.dates = std::vector<year_month_day>{2023y / November / 13, 2023y / November / 21, 2023y / October / 1};
    auto s = build_privacy_status(src, DiskEncryption::off);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->keys_rotated_at, "2023-11-14T22:11:40+00:00");
    // The next rotation is allowed 600 seconds after the last one: 22:11:40 plus ten minutes is
    // 22:21:40. The stored "Z" comes back as "+00:00".
    EXPECT_EQ(s->rotate_after, "2023-11-14T22:21:40+00:00");
    EXPECT_EQ(s->last_backup, "2023-11-13");
    EXPECT_EQ(s->backup_count, 3u);
    // 100 + 501 = 601 seconds, just past the 600 second wait, so rotate_after disappears while the
    // rotation time itself stays.
    src.clock.seconds += 501;  // 601 seconds after the rotation
    s = build_privacy_status(src, DiskEncryption::off);
    EXPECT_FALSE(s->rotate_after);
    EXPECT_TRUE(s->keys_rotated_at);
    // A listing that fails gives a count of 0 and no last backup, and the report still succeeds.
    // The log line is then the one sign that sets this apart from having no backups.
    src.dates = std::unexpected(SourceError::of("denied"));
    auto router = std::make_shared<base::LogRouter>();
    auto sink = std::make_shared<base::CaptureLogSink>();
    router->add_sink(sink);
    const base::Logger log(router, "orvane_app_lib");
    s = build_privacy_status(src, DiskEncryption::off, &log);
    EXPECT_EQ(s->backup_count, 0u);
    EXPECT_FALSE(s->last_backup);
    ASSERT_EQ(sink->lines().size(), 1u);
    EXPECT_EQ(sink->lines()[0].message, "the backups could not be listed");
    EXPECT_EQ(sink->lines()[0].field("kind"), "denied");
}

TEST_F(Privacy, JsonKeysInOrder) {
    open_with({Tag::dpapi});
    auto s = *build_privacy_status(src, DiskEncryption::on);
    // The comparison is on the whole text, so it fixes the order of the keys as well as their
    // values. Absent optional values must appear as null and may not be left out.
    const std::string want =
        "{\"encrypted\":true,\"cipher\":\"SQLCipher 4 (AES-256)\",\"cipher_version\":\"4.5.5 community\","
        "\"device_protection\":\"dpapi\",\"tpm_proven\":true,\"recovery_kit\":{\"has_kit\":true},"
        "\"disk_encryption\":\"on\",\"last_backup\":null,\"backup_count\":0,\"onedrive_warning\":false,"
        "\"private_reminders\":false,\"app_lock\":true,\"keys_rotated_at\":null,\"rotate_after\":null,"
        "\"backup_problem\":{\"at\":\"2023-11-14T00:00:00+00:00\",\"kind\":\"disk\"},\"integrity\":\"ok\","
        "\"restore_requested\":false,\"plaintext_leftover\":false,\"old_backups_set_aside\":true}";
    EXPECT_EQ(privacy_status_json(s), want);
}

TEST(DiskEncryptionState, MapsTheAnswerAndBoundsTheWait) {
    auto answer = [](std::optional<std::uint32_t> v) {
        return [v](const std::filesystem::path&) { return v; };
    };
    // Joins the hung query before the test ends.
    base::Threads threads;
    // Only 1 and 2 are definite answers. A 0 and a missing answer both become unknown, so neither
    // is mistaken for "off".
    EXPECT_EQ(disk_encryption_state("/", threads, answer(1)), DiskEncryption::on);
    EXPECT_EQ(disk_encryption_state("/", threads, answer(2)), DiskEncryption::off);
    EXPECT_EQ(disk_encryption_state("/", threads, answer(0)), DiskEncryption::unknown);
    EXPECT_EQ(disk_encryption_state("/", threads, answer(std::nullopt)), DiskEncryption::unknown);
    // The query would answer 1, which means on, but only after 300 ms. With a limit of 50 ms the
    // result is unknown, which shows that the caller stopped waiting and did not use the late
    // answer.
    auto hang = [](const std::filesystem::path&) -> std::optional<std::uint32_t> {
        std::this_thread::sleep_for(milliseconds(300));
        return 1;
    };
    EXPECT_EQ(disk_encryption_state("/", threads, hang, milliseconds(50)), DiskEncryption::unknown);
    // This machine's own answer is one of the three.
    auto here = disk_encryption_state(std::filesystem::temp_directory_path(), threads);
    EXPECT_TRUE(here == DiskEncryption::on || here == DiskEncryption::off || here == DiskEncryption::unknown);
}

}  // namespace
}  // namespace orvane::vault
