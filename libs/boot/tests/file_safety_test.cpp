/*
 * Checks the steps that move, replace or delete files in the data folder: quarantine, putting a
 * restored database in place, setting backups aside, moving a plaintext database and working
 * through the queue of pending deletes. Each test lays out small text files in a temporary folder,
 * calls one step and looks at which names and contents remain. A manual clock fixes the time where
 * it becomes part of a file name. The delete queue lives in pending-delete.json, so its tests
 * save, load and run it through that file.
 */
#include "orvane/boot/file_safety.hpp"

#include <gtest/gtest.h>

#include "boot_test_support.hpp"
#include "orvane/boot/pending_deletes.hpp"
#include "orvane/testing/captured_logs.hpp"
#include "orvane/testing/manual_clock.hpp"

namespace orvane::boot {
namespace {

using testing::data_folder_at;
using testing::read_text;
using testing::TempFolder;
using testing::write_text;

// The zero byte is added as a char, because a string literal converted to std::string ends at its
// first zero. With it the header is 16 bytes long: 15 characters and the zero.
const std::string plaintext_header = std::string("SQLite format 3") + '\0' + "rest of page";

// Builds a time from whole seconds since 1970 plus milliseconds, so at(1767608100, 123) ends up as
// the stamp 20260105T101500.123Z in the file names below.
std::chrono::system_clock::time_point at(std::int64_t seconds, int millis = 0) {
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds) + std::chrono::milliseconds(millis));
}

TEST(FileSafety, QuarantineMovesCompanionsThenDatabase) {
    TempFolder tmp;
    auto folder = data_folder_at(tmp.path());
    write_text(tmp.path() / "orvane.db", "db");
    write_text(tmp.path() / "orvane.db-wal", "wal");
    base::ManualClock clock(at(1767608100, 123));  // 2026-01-05T10:15:00.123Z
    // With true only the companions move and the database stays; the call with false then moves
    // the database itself. Both use the same clock, so the two files share one stamp.
    ASSERT_TRUE(quarantine_database_files(folder, true, clock));
    EXPECT_TRUE(fs::exists(tmp.path() / "orvane.db"));
    EXPECT_EQ(read_text(tmp.path() / "quarantine" / "orvane.db-wal.20260105T101500.123Z"), "wal");
    ASSERT_TRUE(quarantine_database_files(folder, false, clock));
    EXPECT_FALSE(fs::exists(tmp.path() / "orvane.db"));
    EXPECT_EQ(read_text(tmp.path() / "quarantine" / "orvane.db.20260105T101500.123Z"), "db");
}

TEST(FileSafety, QuarantineWithinOneMillisecondKeepsBothFiles) {
    TempFolder tmp;
    auto folder = data_folder_at(tmp.path());
    base::ManualClock clock(at(1767608100, 123));
    write_text(tmp.path() / "migration.json", "first");
    ASSERT_TRUE(quarantine_data_file(folder, tmp.path() / "migration.json", clock));
    write_text(tmp.path() / "migration.json", "second");
    // The clock has not moved, so the stamped name is already taken. The second file gets "-2" and
    // the first is not overwritten.
    auto second = quarantine_data_file(folder, tmp.path() / "migration.json", clock);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->filename(), "migration.json.20260105T101500.123Z-2");
    EXPECT_EQ(read_text(tmp.path() / "quarantine" / "migration.json.20260105T101500.123Z"), "first");
    EXPECT_EQ(read_text(*second), "second");
}

TEST(FileSafety, RestoredDatabaseTakesThePlace) {
    TempFolder tmp;
    auto folder = data_folder_at(tmp.path());
    write_text(tmp.path() / "orvane.db", "damaged");
    write_text(tmp.path() / "orvane.db.restoring", "restored");
    ASSERT_TRUE(put_restored_database_in_place(folder));
    EXPECT_EQ(read_text(tmp.path() / "orvane.db"), "restored");
    EXPECT_FALSE(fs::exists(tmp.path() / "orvane.db.restoring"));
    // The damaged database was moved and not deleted: the one entry in quarantine is that file. A
    // default directory_iterator is the end, so the distance is the number of entries.
    ASSERT_EQ(std::distance(fs::directory_iterator(tmp.path() / "quarantine"), fs::directory_iterator()), 1);
}

TEST(FileSafety, AsideFolderNamesCountUp) {
    TempFolder tmp;
    auto folder = data_folder_at(tmp.path());
    base::ManualClock clock(at(1767608100));
    // The plain name and "-2" are both taken, so the next free name for this second is "-3".
    fs::create_directories(tmp.path() / "backups-old-20260105T101500Z");
    fs::create_directories(tmp.path() / "backups-old-20260105T101500Z-2");
    fs::create_directories(tmp.path() / "backups");
    auto aside = set_backups_aside(folder, clock);
    ASSERT_TRUE(aside);
    EXPECT_EQ(aside->filename(), "backups-old-20260105T101500Z-3");
    EXPECT_FALSE(fs::exists(tmp.path() / "backups"));
    EXPECT_TRUE(has_backups_aside(tmp.path()));
    // Missing backups folder: the rename fails and says which step.
    auto again = set_backups_aside(folder, clock);
    ASSERT_FALSE(again);
    // The step is worded to fit into a message for the user, so a change of the text breaks this
    // check.
    EXPECT_EQ(again.error().step, "keep your old backups aside");
}

TEST(FileSafety, PlaintextMoveAndConflict) {
    TempFolder data, roaming;
    auto folder = data_folder_at(data.path());
    folder.roaming = roaming.path();
    write_text(roaming.path() / "orvane_todo.db", plaintext_header);
    write_text(roaming.path() / "orvane_todo.db-wal", "wal");
    write_text(data.path() / "orvane_todo.db", plaintext_header);
    // The database exists in both folders, so neither may replace the other. The companion still
    // being in the Roaming folder shows that the conflict was found before anything was moved.
    auto conflict = move_plaintext_to_data_folder(folder, PlaintextSource::InRoamingFolder);
    ASSERT_FALSE(conflict);
    EXPECT_EQ(conflict.error(), (BootFailure{BootFailureKind::Conflict, "move your tasks"}));
    EXPECT_TRUE(fs::exists(roaming.path() / "orvane_todo.db-wal"));

    // Removing the copy at the target ends the conflict, and the same call now succeeds.
    fs::remove(data.path() / "orvane_todo.db");
    orvane::testing::CapturedLogs logs;
    auto moved = move_plaintext_to_data_folder(folder, PlaintextSource::InRoamingFolder, logs.logger());
    ASSERT_TRUE(moved);
    const auto said = logs.sink->find("plaintext database moved to the local folder", base::LogLevel::info);
    ASSERT_TRUE(said);
    // The log names the place the file came from; the new place is the returned path.
    EXPECT_EQ(said->field("source"), (roaming.path() / "orvane_todo.db").string());
    EXPECT_EQ(*moved, data.path() / "orvane_todo.db");
    EXPECT_EQ(read_text(data.path() / "orvane_todo.db-wal"), "wal");
    EXPECT_FALSE(fs::exists(roaming.path() / "orvane_todo.db"));

    // Under the encrypted name.
    fs::remove(data.path() / "orvane_todo.db");
    // Both files of the first move are cleared away, since a database left under the plaintext
    // name would be a conflict again.
    fs::remove(data.path() / "orvane_todo.db-wal");
    write_text(data.path() / "orvane.db", plaintext_header);
    ASSERT_TRUE(move_plaintext_to_data_folder(folder, PlaintextSource::UnderEncryptedName));
    EXPECT_FALSE(fs::exists(data.path() / "orvane.db"));
    // The file is renamed within the data folder, from the encrypted name to the plaintext one,
    // where the search then finds it.
    EXPECT_EQ(find_plaintext_database(folder), data.path() / "orvane_todo.db");
    EXPECT_TRUE(plaintext_leftover_date(folder).has_value());
}

TEST(FileSafety, SmallQuestions) {
    TempFolder tmp;
    auto folder = data_folder_at(tmp.path());
    write_text(tmp.path() / "orvane_todo.db", "SQLite format 3");  // 15 bytes: too short
    EXPECT_FALSE(find_plaintext_database(folder));
    // A missing file is a plain "no" and not an error, so the result can be dereferenced.
    EXPECT_FALSE(*is_plaintext_sqlite(tmp.path() / "nothing"));

    // Without a migration.json the swap has not been reached. Two shapes of the record are
    // understood: an object with a "step" member, and an array whose second element is the step.
    // "swapped" and "cleaned" count as reached, "verified" does not.
    EXPECT_FALSE(migration_reached_swap(folder));
    write_text(tmp.path() / "migration.json", R"({"format":1,"step":"swapped"})");
    EXPECT_TRUE(migration_reached_swap(folder));
    write_text(tmp.path() / "migration.json", R"([1,"cleaned","a","b",[]])");
    EXPECT_TRUE(migration_reached_swap(folder));
    write_text(tmp.path() / "migration.json", R"({"step":"verified"})");
    EXPECT_FALSE(migration_reached_swap(folder));

    EXPECT_FALSE(backups_hold_earlier_vault(folder, 0));
    // A second argument of 2 is enough by itself, with no backups folder present. With 0 the
    // answer depends on vault.backup.json in the backups folder, as the last of these checks
    // shows.
    EXPECT_TRUE(backups_hold_earlier_vault(folder, 2));
    write_text(tmp.path() / "backups" / "vault.backup.json", "{}");
    EXPECT_TRUE(backups_hold_earlier_vault(folder, 0));

    // A link named like an aside folder does not count.
    fs::create_directory_symlink(tmp.path() / "backups", tmp.path() / "backups-old-link");
    EXPECT_FALSE(has_backups_aside(tmp.path()));
}

// Queues three files in three states: unchanged since queued, changed since queued, and listed by
// path with no stamp. Only the first may be deleted, because only there does the stamp prove that
// the file is still the one meant.
TEST(PendingDeletes, UnchangedFilesGoChangedAndBarePathsStay) {
    TempFolder tmp;
    auto folder = data_folder_at(tmp.path());
    const auto same = tmp.path() / "orvane_todo.db";
    const auto changed = tmp.path() / "orvane_todo.db-wal";
    const auto bare = tmp.path() / "orvane_todo.db-shm";
    write_text(same, "old");
    write_text(changed, "old");
    write_text(bare, "old");
    ASSERT_TRUE(queue_pending_delete(folder, same, *file_stamp(same)));
    ASSERT_TRUE(queue_pending_delete(folder, changed, *file_stamp(changed)));
    // The new text has another length, so the change shows in the size and does not hang on how
    // finely the file system keeps times.
    write_text(changed, "newer and longer");
    // The older bare form, added by hand.
    auto entries = load_pending_deletes(tmp.path());
    entries.push_back(PathOnlyDelete{bare});
    ASSERT_TRUE(save_pending_deletes(tmp.path(), entries));
    EXPECT_EQ(pending_delete_count(tmp.path()), 3u);
    const std::string text = read_text(tmp.path() / "pending-delete.json");
    // The queue is written as compact JSON. The check also relies on the temporary folder's path
    // having no space in it.
    EXPECT_EQ(text.find(' '), std::string::npos);
    EXPECT_EQ(pending_delete_paths(text), (std::vector<std::string>{same.string(), changed.string(), bare.string()}));

    // Zero although two files remain: entries that are refused are dropped and not kept for
    // another try, which is why the queue file is gone as well.
    EXPECT_EQ(run_pending_deletes(folder), 0u);
    EXPECT_FALSE(fs::exists(same));
    EXPECT_TRUE(fs::exists(changed));
    EXPECT_TRUE(fs::exists(bare));
    EXPECT_FALSE(fs::exists(tmp.path() / "pending-delete.json"));
}

// Tries paths that must be refused even though they stand in the queue: a file of the folder that
// is not a database file, a database name in another folder, a path that climbs out through "..",
// and a relative path.
TEST(PendingDeletes, OnlyTheDatabaseFilesOfTheFolderAreDeleted) {
    TempFolder tmp, elsewhere;
    auto folder = data_folder_at(tmp.path());
    const auto vault_file = tmp.path() / "vault.json";
    const auto outside = elsewhere.path() / "orvane_todo.db";
    // From "sub" the first ".." leads back to the temporary folder and the second to its parent,
    // where the other temporary folder lies. The path therefore begins like one inside the data
    // folder but ends at the other folder's orvane.db. "sub" has to exist for the path to resolve.
    const auto sneaky = tmp.path() / "sub" / ".." / ".." / fs::path(elsewhere.path()).filename() / "orvane.db";
    const auto relative = fs::path("orvane.db");
    write_text(vault_file, "keys");
    fs::create_directories(tmp.path() / "sub");
    write_text(outside, "user file");
    write_text(elsewhere.path() / "orvane.db", "user file");
    std::vector<PendingDeletePolicy> entries;
    for (const auto& p : {vault_file, outside, sneaky, relative})
        entries.push_back(CheckedDelete{p, file_stamp(p).value_or(FileStamp{})});
    ASSERT_TRUE(save_pending_deletes(tmp.path(), entries));

    EXPECT_EQ(run_pending_deletes(folder), 0u);
    EXPECT_TRUE(fs::exists(vault_file));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(elsewhere.path() / "orvane.db"));
    EXPECT_FALSE(fs::exists(tmp.path() / "pending-delete.json"));

    // The Roaming folder's copy of the plaintext database is its own file.
    folder.roaming = elsewhere.path();
    // The same path that was refused above is accepted now, because its folder has become the
    // Roaming folder.
    ASSERT_TRUE(queue_pending_delete(folder, outside, *file_stamp(outside)));
    EXPECT_EQ(run_pending_deletes(folder), 0u);
    EXPECT_FALSE(fs::exists(outside));
}

TEST(PendingDeletes, MalformedQueueCountsAsEmpty) {
    TempFolder tmp;
    // This is valid JSON, but its entry is not in a form the queue accepts, so the count is 0 and
    // not 1. A bare number in the list is turned down in the same way.
    write_text(tmp.path() / "pending-delete.json", R"([{"path":"/x/orvane.db","size":4}])");
    EXPECT_EQ(pending_delete_count(tmp.path()), 0u);
    EXPECT_TRUE(pending_delete_paths("[1]").empty());
}

}  // namespace
}  // namespace orvane::boot
