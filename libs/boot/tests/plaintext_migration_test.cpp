/*
 * Drives migrate_plaintext, which turns the plaintext orvane_todo.db into the encrypted orvane.db,
 * on real files in a temporary folder. Tests stop a run at a chosen point or alter the files, run
 * again, and compare dumps of the two databases. What passes from one run to the next lies on
 * disk, in the databases and migration.json, so a second call behaves like a new start of the
 * program. When the code cannot tell that the encrypted database is a copy of the plaintext one,
 * both must stay as they are. The last test goes through migrate_legacy_database to check the
 * progress labels and the log line.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "backup_test_support.hpp"
#include "boot_test_support.hpp"
#include "orvane/boot/backup_services.hpp"
#include "orvane/testing/captured_logs.hpp"

namespace orvane::boot {
namespace {

using testing::dump_of;
using testing::make_encrypted_database;
using testing::make_plaintext_database;
using testing::RawDb;
using testing::names_in;
using testing::TempFolder;
using testing::test_key;

// Source, destination, state file and quarantine share one folder, so listing that folder shows
// what a run left behind.
class Migration : public ::testing::Test {
protected:
    fs::path source() const { return tmp_.path() / "orvane_todo.db"; }
    fs::path dest() const { return tmp_.path() / "orvane.db"; }
    // Each call builds its options anew. With a stop point the hook answers true at that one point
    // and the run comes back as an error; without one it goes on to the end.
    db::DbResult<db::PlaintextMigration> migrate(std::optional<db::MigrationPoint> stop = std::nullopt) {
        db::MigrationOptions options;
        // One attempt, so a run that fails gives its error without trying again.
        options.retry.attempts = 1;
        if (stop) options.stop_at = [stop](db::MigrationPoint p) { return p == *stop; };
        db::NullProgressSink quiet;
        return db::migrate_plaintext(source(), dest(), key_, tmp_.path(), options, quiet);
    }

    TempFolder tmp_;
    db::DataKey key_ = test_key();
};

// Adds the stop point as a test parameter while keeping the fixture's paths, key and migrate().
class MigrationStops : public Migration, public ::testing::WithParamInterface<db::MigrationPoint> {};

TEST_P(MigrationStops, ARunStoppedAtAnyStepFinishesOnTheNextWithEveryRow) {
    make_plaintext_database(source(), key_, 60);
    // Taken before the first run, this dump is the reference both for the plaintext after a stop
    // and for the encrypted result.
    const auto before = dump_of(source());
    ASSERT_EQ(before.at("tasks").size(), 60u);

    auto stopped = migrate(GetParam());
    ASSERT_FALSE(stopped);
    EXPECT_EQ(stopped.error().message, "the migration was stopped");
    // Until the encrypted database is in place, the plaintext one is whole.
    if (!fs::exists(dest())) {
        // Stops before the swap come through here. After the swap the plaintext may already be
        // deleted, so it can no longer be asked for.
        EXPECT_EQ(dump_of(source()), before);
    }

    // No stop this time: the run has to find out from the files how far the first one came and
    // finish the rest.
    auto resumed = migrate();
    ASSERT_TRUE(resumed) << db::to_string(resumed.error());
    EXPECT_EQ(resumed->status, db::MigrationStatus::Migrated);
    EXPECT_FALSE(resumed->pending_delete);
    EXPECT_EQ(dump_of(dest(), &key_), before);
    // Besides the rows, the leftovers count: the plaintext file, the state file and the temporary
    // copy must all be gone.
    EXPECT_EQ(names_in(tmp_.path()), std::vector<std::string>{"orvane.db"});
}

// The points are listed by hand, so one added to the enum is not tested until it is added here as
// well.
INSTANTIATE_TEST_SUITE_P(EveryStep, MigrationStops,
                         ::testing::Values(db::MigrationPoint::ExportedUnrecorded, db::MigrationPoint::Exported,
                                           db::MigrationPoint::Verified, db::MigrationPoint::SwappedUnrecorded,
                                           db::MigrationPoint::Swapped, db::MigrationPoint::CleanedUnrecorded,
                                           db::MigrationPoint::Cleaned));

TEST_F(Migration, RecordsEachStepInTheStateFileBeforeGoingOn) {
    make_plaintext_database(source(), key_, 3);
    ASSERT_FALSE(migrate(db::MigrationPoint::Swapped));
    // Compared as exact text, so a change of indentation or member order fails too. The databases
    // are recorded by file name, without their folder.
    EXPECT_EQ(testing::read_text(tmp_.path() / "migration.json"),
              "{\n  \"format\": 1,\n  \"step\": \"swapped\",\n  \"source\": \"orvane_todo.db\",\n  \"dest\": "
              "\"orvane.db\",\n  \"pending_delete\": []\n}");
    EXPECT_TRUE(fs::exists(source()));  // nothing deleted yet
    ASSERT_TRUE(migrate());
}

TEST_F(Migration, AnEncryptedDatabaseGoneAfterTheSwapLeavesThePlaintextAlone) {
    make_plaintext_database(source(), key_, 5);
    const auto before = dump_of(source());
    ASSERT_FALSE(migrate(db::MigrationPoint::Swapped));
    // The state file now says the swap is done, but the encrypted database is gone and the
    // plaintext is the last copy. Trusting the recorded step and going on to the cleanup would
    // delete it, so the run has to report a missing database instead.
    fs::remove(dest());
    auto again = migrate();
    ASSERT_FALSE(again);
    EXPECT_TRUE(again.error().is_database_missing());
    EXPECT_EQ(dump_of(source()), before);
    EXPECT_TRUE(fs::exists(tmp_.path() / "migration.json"));
}

TEST_F(Migration, AnEncryptedDatabaseDifferingInOneValueIsNeverAdopted) {
    make_plaintext_database(source(), key_, 4);
    // Leaves both databases on disk. With the state file removed next, the run has only their
    // contents to decide whether one is a copy of the other.
    ASSERT_FALSE(migrate(db::MigrationPoint::SwappedUnrecorded));
    fs::remove(tmp_.path() / "migration.json");
    // Appends one character to one value. The number of rows stays the same in every table, so
    // only a comparison of the contents can notice it.
    RawDb(dest(), &key_).exec("UPDATE meta SET value = value || 'x' WHERE key = 'device_id';");
    // Read after the change above and as raw bytes, so a write that leaves the rows alone would
    // show as well.
    const auto plain_before = testing::read_text(source());
    const auto dest_before = testing::read_text(dest());
    auto migrated = migrate();
    ASSERT_FALSE(migrated);
    EXPECT_EQ(migrated.error().message,
              "an encrypted database already exists and is not a copy of the plaintext one (the contents of meta "
              "differs); neither file was changed");
    EXPECT_EQ(testing::read_text(source()), plain_before);
    EXPECT_EQ(testing::read_text(dest()), dest_before);
}

TEST_F(Migration, StateFilesItCannotTrustAreQuarantinedAndTheFilesDecide) {
    // In order: an empty file, JSON cut short, a format of 2, another source name, an unknown step
    // and a repeated key. Four of them claim "swapped"; believing that would end in a missing
    // database, as no encrypted one exists here.
    const std::vector<std::string> untrusted = {
        "",
        "{\"format\": 1, \"step\": \"swapped\", ",
        "{\"format\": 2, \"step\": \"swapped\", \"source\": \"orvane_todo.db\", \"dest\": \"orvane.db\"}",
        "{\"format\": 1, \"step\": \"swapped\", \"source\": \"other.db\", \"dest\": \"orvane.db\"}",
        "{\"format\": 1, \"step\": \"done\", \"source\": \"orvane_todo.db\", \"dest\": \"orvane.db\"}",
        "{\"format\": 1, \"format\": 1, \"step\": \"swapped\", \"source\": \"orvane_todo.db\", \"dest\": "
        "\"orvane.db\"}",
    };
    for (const auto& text : untrusted) {
        // Emptied each round, so the single file expected below belongs to this text.
        fs::remove_all(tmp_.path() / "quarantine");
        // The round before ended with a finished database; left here, it would be compared with
        // the new plaintext instead of a migration starting from nothing.
        fs::remove(dest());
        make_plaintext_database(source(), key_, 2);
        testing::write_text(tmp_.path() / "migration.json", text);
        auto migrated = migrate();
        ASSERT_TRUE(migrated) << text << ": " << db::to_string(migrated.error());
        EXPECT_EQ(migrated->status, db::MigrationStatus::Migrated) << text;
        const auto aside = names_in(tmp_.path() / "quarantine");
        ASSERT_EQ(aside.size(), 1u) << text;
        // Only the beginning is checked, as a suffix follows the original name.
        EXPECT_TRUE(aside[0].starts_with("migration.json.")) << aside[0];
        EXPECT_EQ(dump_of(dest(), &key_).at("tasks").size(), 2u) << text;
    }
    // The array form and a missing pending list are trusted.
    fs::remove_all(tmp_.path() / "quarantine");
    fs::remove(dest());
    make_plaintext_database(source(), key_, 2);
    // Stopping here leaves the exported copy that the state written next refers to.
    ASSERT_FALSE(migrate(db::MigrationPoint::Exported));
    // The positions stand for format, step, source and dest.
    testing::write_text(tmp_.path() / "migration.json", "[1, \"exported\", \"orvane_todo.db\", \"orvane.db\"]");
    ASSERT_TRUE(migrate());
    EXPECT_FALSE(fs::exists(tmp_.path() / "quarantine"));
}

TEST_F(Migration, RefusesWhatItMustNotTouchWithTheseTexts) {
    // The text is the expected beginning of the error. A case marked newer is judged by the kind
    // of error instead and leaves its text empty.
    struct Case {
        std::string what;
        std::function<void()> prepare;
        std::string text;
        bool newer = false;
    };
    const std::vector<Case> cases = {
        {"a source that is not SQLite", [&] { testing::write_text(source(), std::string(4096, 'x')); },
         "the source database is not a plaintext SQLite file"},
        {"a schema from a newer program",
         [&] {
             make_plaintext_database(source(), key_, 1);
             RawDb(source()).exec("INSERT INTO schema_migrations (version, description, applied_at) VALUES (999, "
                                  "'999_future', 'x');");
         },
         "", true},
        {"an encrypted database that differs",
         [&] {
             // Four tasks against five, so the two databases cannot be copies of each other.
             make_plaintext_database(source(), key_, 4);
             make_encrypted_database(dest(), key_, 5);
         },
         "an encrypted database already exists and is not a copy of the plaintext one ("},
    };
    for (const auto& c : cases) {
        // Clears the whole folder before prepare runs, so no case sees the databases or the
        // quarantine of the one before.
        for (const auto& n : names_in(tmp_.path())) fs::remove_all(tmp_.path() / n);
        c.prepare();
        // Only the journal mode of a SQLite source may change.
        const auto source_before = c.newer ? std::string() : testing::read_text(source());
        // For the newer schema the rows are kept instead of the bytes, since that source is a real
        // database whose header may change when it is opened.
        const auto rows_before = c.newer ? dump_of(source()) : std::map<std::string, std::vector<std::string>>{};
        const auto dest_before = fs::exists(dest()) ? testing::read_text(dest()) : std::string();
        auto migrated = migrate();
        ASSERT_FALSE(migrated) << c.what;
        if (c.newer) {
            EXPECT_TRUE(migrated.error().is_schema_from_newer_version()) << c.what;
        } else {
            EXPECT_TRUE(migrated.error().message.starts_with(c.text)) << c.what << ": " << migrated.error().message;
            if (fs::exists(dest())) {
                // The reason between the brackets is left open; the start and the promise at the
                // end are fixed.
                EXPECT_TRUE(migrated.error().message.ends_with("); neither file was changed")) << migrated.error().message;
            }
        }
        if (c.newer) {
            EXPECT_EQ(dump_of(source()), rows_before) << c.what;
        } else {
            EXPECT_EQ(testing::read_text(source()), source_before) << c.what;
        }
        // Empty when the case made no encrypted database, and then there is nothing to compare.
        if (!dest_before.empty()) {
            EXPECT_EQ(testing::read_text(dest()), dest_before) << c.what;
        }
        // A refusal has to leave no half-made copy and no backups folder behind.
        EXPECT_FALSE(fs::exists(tmp_.path() / "orvane.db.tmp")) << c.what;
        EXPECT_FALSE(fs::exists(tmp_.path() / "backups")) << c.what;
    }
    db::NullProgressSink quiet;
    auto same = db::migrate_plaintext(source(), source(), key_, tmp_.path(), {}, quiet);
    ASSERT_FALSE(same);
    EXPECT_EQ(same.error().message, "the plaintext and encrypted databases must be different files");
}

TEST_F(Migration, EmptyAndMissingSourcesAndStrayJournals) {
    // A zero-byte legacy file becomes an encrypted database with the schema.
    testing::write_text(source(), "");
    auto migrated = migrate();
    ASSERT_TRUE(migrated) << db::to_string(migrated.error());
    EXPECT_EQ(migrated->status, db::MigrationStatus::Migrated);
    // The dump is keyed by table, so a count of 1 means that the tasks table exists, though the
    // source held nothing at all.
    EXPECT_EQ(dump_of(dest(), &key_).count("tasks"), 1u);

    // The first run removed the source, so with the encrypted file alone the answer is
    // AlreadyEncrypted, and once that is removed too, NothingToMigrate.
    auto again = migrate();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, db::MigrationStatus::AlreadyEncrypted);
    fs::remove(dest());
    EXPECT_EQ(migrate()->status, db::MigrationStatus::NothingToMigrate);

    // A leftover journal where the encrypted database goes is set aside.
    make_plaintext_database(source(), key_, 2);
    // SQLite looks for a -wal file beside the database it opens, so a stray one must not be there
    // when the new database arrives.
    testing::write_text(tmp_.path() / "orvane.db-wal", "stray");
    testing::write_text(tmp_.path() / "orvane.db.tmp", "stale copy");
    ASSERT_TRUE(migrate());
    const auto aside = names_in(tmp_.path() / "quarantine");
    // The journal is kept, but the stale temporary copy is not: one file is in quarantine, not
    // two.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(aside[0].starts_with("orvane.db-wal.")) << aside[0];
    EXPECT_EQ(dump_of(dest(), &key_).at("tasks").size(), 2u);
}

TEST_F(Migration, TheBootHookReportsTheFourSteps) {
    make_plaintext_database(source(), key_, 2);
    // A vault key made from the same bytes as key_, so the database the hook writes can be opened
    // with either.
    const vault::Key dek = [&] {
        std::array<std::uint8_t, 32> raw{};
        std::copy(key_.bytes().begin(), key_.bytes().end(), raw.begin());
        return vault::take_key(raw);
    }();
    const DataFolder folder = testing::data_folder_at(tmp_.path());
    std::vector<std::string> labels;
    ProgressCallback progress = [&](const VaultProgress& p) {
        // Several reports in a row under one label are stored once, so the test fixes the order of
        // the labels and not how often each is reported.
        if (labels.empty() || labels.back() != p.label.value_or("")) labels.push_back(p.label.value_or(""));
    };
    orvane::testing::CapturedLogs logs;
    auto migrated = migrate_legacy_database(MigrationJob{source(), dest(), &dek, &folder, &progress}, {},
                                            db::DbEnv{logs.logger(), nullptr});
    ASSERT_TRUE(migrated) << db::to_string(migrated.error());
    EXPECT_FALSE(migrated->plaintext_left_in_use);
    EXPECT_EQ(labels, (std::vector<std::string>{"Getting your tasks ready", "Locking your tasks",
                                                "Making sure nothing is missing", "Finishing up"}));
    const auto finished = logs.sink->find("encryption migration finished", base::LogLevel::info);
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->target, "orvane_app_lib::vault_session");
    // Log fields are compared as text, hence "false" and not a boolean.
    EXPECT_EQ(finished->field("status"), "migrated");
    EXPECT_EQ(finished->field("pending_delete"), "false");
}

}  // namespace
}  // namespace orvane::boot
