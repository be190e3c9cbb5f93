/*
 * Exercises restore_from_backup, which looks for a backup that verifies, moves the damaged
 * database and its journals to quarantine and puts a copy of the backup in place. The fixture
 * writes backups of chosen ages and task counts, so the number of tasks in the result tells which
 * one was used. There are three outcomes: a restored backup, nothing restored with the live file
 * untouched, or an error after which the quarantined files are back where they were. The last test
 * goes through restore_newest_good_backup.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "backup_test_support.hpp"
#include "boot_test_support.hpp"
#include "orvane/boot/backup_services.hpp"

namespace orvane::boot {
namespace {

using testing::dump_of;
using testing::make_encrypted_database;
using testing::RawDb;
using testing::names_in;
using testing::TempFolder;
using testing::test_key;

// Keeps the reports in order, so a test can compare the whole sequence.
class RecordingSink final : public db::ProgressSink {
public:
    void report(const db::OpenProgress& p) override { seen.push_back(p); }
    std::vector<db::OpenProgress> seen;
};

class Restore : public ::testing::Test {
protected:
    fs::path db_path() const { return tmp_.path() / "orvane.db"; }
    fs::path backups() const { return tmp_.path() / "backups"; }
    // Backups newest first; each holds a different number of tasks.
    void backup(const std::string& name, int tasks, int hours_ago) {
        make_encrypted_database(backups() / name, key_, tasks);
        // The age is set on the file itself; in these tests the dates in the names and the file
        // times agree on which backup is newest.
        fs::last_write_time(backups() / name, fs::file_time_type::clock::now() - std::chrono::hours(hours_ago));
    }
    void damaged_backup(const std::string& name, int hours_ago) {
        backup(name, 5, hours_ago);
        const auto size = fs::file_size(backups() / name);
        // Opened for reading and writing, as writing alone would empty the file first.
        std::fstream f(backups() / name, std::ios::in | std::ios::out | std::ios::binary);
        // Overwrites 600 bytes, starting 1000 before the end, so the size stays the same and only
        // the contents are damaged. The file has to be at least 1000 bytes long, or the unsigned
        // subtraction wraps around.
        f.seekp(static_cast<std::streamoff>(size - 1000));
        f << std::string(600, 'q');
        f.close();
        // Writing made the file new again, so its age is set once more, after close() has flushed
        // the last bytes.
        fs::last_write_time(backups() / name, fs::file_time_type::clock::now() - std::chrono::hours(hours_ago));
    }
    // Without a name the backups are tried in turn; with one, only that backup is considered.
    db::DbResult<db::RestoreOutcome> restore(std::optional<std::string> name = std::nullopt) {
        return db::restore_from_backup(backups(), db_path(), name, key_, progress_);
    }
    std::size_t tasks_in(const fs::path& p) { return dump_of(p, &key_).at("tasks").size(); }

    TempFolder tmp_;
    db::DataKey key_ = test_key();
    RecordingSink progress_;
};

TEST_F(Restore, PutsTheNewestBackupThatVerifiesInPlaceAndQuarantinesTheDamagedDatabase) {
    // The newest is damaged, so the 8 tasks expected below can come only from the second; the
    // third, with 7, must not be reached.
    damaged_backup("2026-03-09.db", 1);
    backup("2026-03-08.db", 8, 2);
    backup("2026-03-07.db", 7, 3);
    testing::write_text(db_path(), std::string(8192, 'd'));  // the damaged live file
    testing::write_text(tmp_.path() / "orvane.db-wal", "wal");

    auto restored = restore();
    ASSERT_TRUE(restored) << db::to_string(restored.error());
    const auto* r = std::get_if<db::BackupRestored>(&*restored);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->backup.name, "2026-03-08.db");

    // The damaged files wait in quarantine under one stamp; nothing else is left.
    ASSERT_EQ(r->quarantined.size(), 2u);
    const auto kept = names_in(tmp_.path() / "quarantine");
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_TRUE(kept[0].ends_with("Z-orvane.db")) << kept[0];
    EXPECT_TRUE(kept[1].ends_with("Z-orvane.db-wal")) << kept[1];
    // Quarantine keeps the damaged file byte for byte; the second of each pair is the path it now
    // has.
    EXPECT_EQ(testing::read_text(r->quarantined[0].second), std::string(8192, 'd'));
    // No -wal is left beside the restored database, where SQLite would look for it, and no
    // temporary copy either.
    EXPECT_EQ(names_in(tmp_.path()), (std::vector<std::string>{"backups", "orvane.db", "quarantine"}));
    EXPECT_TRUE(db::verify_backup_file(db_path(), key_));
    EXPECT_EQ(tasks_in(db_path()), 8u);

    std::vector<std::pair<std::uint32_t, std::uint8_t>> steps;
    // 255 marks a report without a percentage, which lies outside 0 to 100.
    for (const auto& p : progress_.seen) steps.emplace_back(p.step, p.percent.value_or(255));
    // Step 2 is reported twice, for the damaged backup and for the one that verifies, though three
    // backups exist.
    EXPECT_EQ(steps, (std::vector<std::pair<std::uint32_t, std::uint8_t>>{{1, 0}, {2, 5}, {2, 23}, {3, 70}}));
    EXPECT_EQ(progress_.seen.back().label, "Putting it in place");
}

TEST_F(Restore, MarksTheCopyAsPutInPlaceAndSuspendsItsAgentClients) {
    backup("2026-03-08.db", 2, 1);
    std::string marker_before;
    {
        // Its own block, so this connection is gone before the restore reads the file.
        RawDb raw(backups() / "2026-03-08.db", &key_);
        // The backup already carries a marker, which the restore has to replace, one active client
        // and one that was suspended earlier.
        raw.exec("INSERT OR REPLACE INTO meta (key, value) VALUES ('put_in_place', 'old');"
                 "INSERT INTO api_clients (id, name, token_hash, created_at) VALUES ('a', 'A', randomblob(32), 'x');"
                 "INSERT INTO api_clients (id, name, token_hash, created_at, suspended_reason, suspended_at) "
                 "VALUES ('b', 'B', randomblob(32), 'x', 'revoked', 'then');");
    }
    auto restored = restore("2026-03-08.db");
    ASSERT_TRUE(restored && std::holds_alternative<db::BackupRestored>(*restored));
    RawDb raw(db_path(), &key_);
    const auto marker = raw.rows("SELECT value FROM meta WHERE key = 'put_in_place'");
    ASSERT_EQ(marker.size(), 1u);
    // rows() puts a T before a text value, so the old marker would read "Told". A UUID has 36
    // characters, which makes 37 with the T.
    EXPECT_NE(marker[0], "Told");
    EXPECT_EQ(marker[0].size(), 37u);  // "T" and a UUID
    // The active client becomes "restored", and the revoked one keeps its reason.
    EXPECT_EQ(raw.rows("SELECT id, suspended_reason FROM api_clients ORDER BY id"),
              (std::vector<std::string>{"Ta|Trestored", "Tb|Trevoked"}));
}

TEST_F(Restore, RestoresNothingWhenNoCandidateVerifies) {
    struct Case {
        std::string what;
        std::function<void()> prepare;
        std::optional<std::string> name;
    };
    // The last case has a good backup at hand, but another one was asked for by name; the good one
    // must not be put in its place.
    const std::vector<Case> cases = {
        {"no backups folder", [] {}, std::nullopt},
        {"only a damaged backup", [&] { damaged_backup("2026-03-09.db", 1); }, std::nullopt},
        {"a named backup that is not there", [&] { backup("2026-03-08.db", 3, 2); }, "2026-03-01.db"},
        {"a named backup that fails while a good one exists",
         [&] { damaged_backup("2026-03-09.db", 1); backup("2026-03-08.db", 3, 2); }, "2026-03-09.db"},
    };
    for (const auto& c : cases) {
        fs::remove_all(backups());
        testing::write_text(db_path(), "live");
        c.prepare();
        auto restored = restore(c.name);
        ASSERT_TRUE(restored) << c.what;
        EXPECT_TRUE(std::holds_alternative<db::NothingRestored>(*restored)) << c.what;
        EXPECT_EQ(testing::read_text(db_path()), "live") << c.what;
        // The live file may be moved only after a backup has verified, so in these cases no
        // quarantine folder is made.
        EXPECT_FALSE(fs::exists(tmp_.path() / "quarantine")) << c.what;
    }
}

TEST_F(Restore, AFailureAfterTheQuarantineMovesTheDamagedDatabaseBack) {
    backup("2026-03-08.db", 3, 1);
    testing::write_text(db_path(), "damaged");
    testing::write_text(tmp_.path() / "orvane.db-shm", "shm");
    // A folder where the temporary copy goes cannot be cleared away.
    testing::write_text(tmp_.path() / "orvane.db.restore.tmp" / "inside", "x");

    auto restored = restore();
    ASSERT_FALSE(restored);
    // Only the beginning is fixed, as what follows depends on the cause.
    EXPECT_TRUE(restored.error().message.starts_with("removing a stale backup file: ")) << restored.error().message;
    // By then the database and its -shm file were in quarantine; both have to come back, and the
    // folder that held them is left empty.
    EXPECT_EQ(testing::read_text(db_path()), "damaged");
    EXPECT_EQ(testing::read_text(tmp_.path() / "orvane.db-shm"), "shm");
    EXPECT_TRUE(names_in(tmp_.path() / "quarantine").empty());
}

TEST_F(Restore, TheBootHookGivesTheRestoredName) {
    backup("2026-03-08.db", 3, 1);
    // Same bytes as key_, so the hook can open the backup that the fixture encrypted.
    const vault::Key dek = [&] {
        std::array<std::uint8_t, 32> raw{};
        std::copy(key_.bytes().begin(), key_.bytes().end(), raw.begin());
        return vault::take_key(raw);
    }();
    std::vector<VaultProgress> seen;
    ProgressCallback progress = [&](const VaultProgress& p) { seen.push_back(p); };
    auto restored =
        restore_newest_good_backup(RestoreJob{backups(), db_path(), std::nullopt, &dek, &progress}, db::DbEnv{});
    // Two things are checked: the call did not fail, and it gave a name and not an empty optional.
    ASSERT_TRUE(restored && *restored);
    EXPECT_EQ(**restored, "2026-03-08.db");
    // With a single backup each of the three steps is reported once; the three backups of the
    // first test gave four reports.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(tasks_in(db_path()), 3u);
}

}  // namespace
}  // namespace orvane::boot
