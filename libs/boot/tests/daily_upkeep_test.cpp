/*
 * Runs the daily upkeep against an unlocked vault and follows a backup problem through the three
 * places it shows: the session, backup-problem.json and the notices given to the user. The fixture
 * unlocks a new vault first, and each test then passes its own backup writer or sets the session's
 * state. The date is fixed, so the name of the expected backup file is known.
 */
#include "orvane/boot/daily_upkeep.hpp"

#include <gtest/gtest.h>

#include "boot_test_support.hpp"
#include "orvane/boot/boot_runner.hpp"

namespace orvane::boot {
namespace {

using testing::data_folder_at;
using testing::FixedKeyProtector;
using testing::read_text;
using testing::TempFolder;
using testing::write_text;

class DailyUpkeep : public ::testing::Test {
protected:
    // A fatal assertion cannot be used in a constructor, so a failed unlock is only recorded here
    // and leaves the check of database_ to each test, which must come before it is dereferenced.
    DailyUpkeep() {
        auto status = runner_.complete_vault_boot(FirstOpen{});
        EXPECT_TRUE(status && status->state == "unlocked");
        database_ = runner_.database();
    }
    fs::path at(std::string_view name) const { return tmp_.path() / name; }
    // Runs one upkeep for 2026-01-05 and keeps each notice as "kind: text", so a test can check
    // both with one string.
    void upkeep(const BackupWriter& writer) {
        run_vault_upkeep(session_, *database_, writer, *domain::new_civil_date(2026, 1, 5),
                         [this](std::string_view kind, std::string_view text) {
                             notices_.emplace_back(std::string(kind) + ": " + std::string(text));
                         });
    }

    // The order of these members matters: the session is built from the folder's path, and the
    // runner from the session and the protector. They are destroyed in reverse, so the folder goes
    // after everything that uses it.
    TempFolder tmp_;
    FixedKeyProtector dpapi_;
    VaultSession session_{data_folder_at(tmp_.path())};
    BootRunner runner_{session_, DeviceProtectors{&dpapi_, nullptr}, BootServices{}};
    std::optional<db::Database> database_;
    std::vector<std::string> notices_;
};

TEST_F(DailyUpkeep, WritesTheBackupAndClearsAStoredProblem) {
    ASSERT_TRUE(database_);
    write_text(at("backup-problem.json"), R"({"at":"2026-01-04T10:00:00+00:00","kind":"other"})");
    // The problem is set in the session as well as in the file, because a good backup has to clear
    // both.
    session_.set_backup_problem(BackupProblem{"2026-01-04T10:00:00+00:00", "other"});
    // Removed first, so that finding it again below proves the upkeep wrote it.
    fs::remove(at("backups/vault.backup.json"));
    upkeep(verified_backup_writer());
    EXPECT_TRUE(notices_.empty());
    EXPECT_EQ(session_.health(), DatabaseHealth::Healthy);
    EXPECT_TRUE(fs::exists(at("backups/2026-01-05.db")));
    EXPECT_TRUE(fs::exists(at("backups/vault.backup.json")));
    EXPECT_FALSE(fs::exists(at("backup-problem.json")));
    EXPECT_FALSE(session_.current_backup_problem());
}

TEST_F(DailyUpkeep, AFailedBackupIsRecordedAndToldOnce) {
    ASSERT_TRUE(database_);
    // Fails without touching the disk. The SQLite error it returns is what the upkeep turns into
    // the kind "disk_full" and the words about a full disk.
    BackupWriter full = [](const db::Database&, const fs::path&, domain::CivilDate) -> db::DbResult<fs::path> {
        return std::unexpected(db::DbError::sqlite(13, 13, "database or disk is full"));
    };
    upkeep(full);
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_TRUE(notices_[0].starts_with("backup_failed: Orvane's backup on ")) << notices_[0];
    EXPECT_NE(notices_[0].find("because the disk was full"), std::string::npos);
    auto stored = parse_backup_problem(read_text(at("backup-problem.json")));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->kind, "disk_full");
    EXPECT_TRUE(stored->at.ends_with("+00:00"));

    upkeep(full);  // the problem was already told
    EXPECT_EQ(notices_.size(), 1u);

    // Shown again at the next unlock, from the file.
    VaultSession next(data_folder_at(tmp_.path()));
    // The new session and runner share only the folder and the protector with the old ones, so the
    // notice cannot come from memory.
    BootRunner runner(next, DeviceProtectors{&dpapi_, nullptr}, BootServices{});
    auto status = runner.complete_vault_boot(FirstOpen{});
    ASSERT_TRUE(status);
    ASSERT_EQ(status->notices.size(), 1u);
    EXPECT_NE(status->notices[0].find("because the disk was full"), std::string::npos);
}

TEST_F(DailyUpkeep, NothingWhileErasing) {
    ASSERT_TRUE(database_);
    session_.set_erasing(true);
    // The two steps answer differently while erasing: the backup counts as skipped, the retention
    // returns an error.
    EXPECT_TRUE(std::holds_alternative<BackupSkipped>(
        make_daily_backup(session_, *database_, verified_backup_writer(), *domain::new_civil_date(2026, 1, 5))));
    EXPECT_EQ(run_retention(session_, *database_).error(), "ORVANE_LOCKED");
    EXPECT_FALSE(fs::exists(at("backups/2026-01-05.db")));
}

}  // namespace
}  // namespace orvane::boot
