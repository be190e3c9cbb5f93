/*
 * Writes backups of a live encrypted database and checks the files that result. The fixture fills
 * a database with 40 tasks and keeps it open, and the tests call write_backup on it and then look
 * at the backups folder, at verify_backup_file and at raw dumps read over separate connections.
 * The tests cover a plain write, the errors for files that are no usable backup, and what becomes
 * of a file that already has today's name. Each test needs the fixture's database to have opened,
 * so each asserts that first.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "backup_test_support.hpp"
#include "boot_test_support.hpp"
#include "orvane/db/database_files.hpp"
#include "orvane/boot/backup_listing.hpp"
#include "orvane/boot/file_safety.hpp"

namespace orvane::boot {
namespace {

using testing::dump_of;
using testing::make_encrypted_database;
using testing::RawDb;
using testing::names_in;
using testing::TempFolder;
using testing::test_key;

// The result is dereferenced unchecked, so the arguments must form a real calendar date.
domain::CivilDate day(int y, int m, int d) { return *domain::new_civil_date(y, m, d); }

// Replaces any file at the path. The stream is a temporary that closes at the end of its
// statement, so the bytes are in the file when this returns.
void write_bytes(const fs::path& p, std::size_t n, char fill) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << std::string(n, fill);
}

class Backups : public ::testing::Test {
protected:
    Backups() {
        // This call closes its own connections before returning, so the opening below finds a
        // finished file with its rows in place.
        make_encrypted_database(live_path(), key_, 40);
        db::NullProgressSink quiet;
        auto opened = db::open_database(live_path(), key_, quiet);
        // A constructor cannot use ASSERT_TRUE, so a failed opening leaves database_ empty and the
        // tests check it before they dereference it.
        EXPECT_TRUE(opened);
        if (opened) database_.emplace(std::move(*opened));
    }
    fs::path live_path() const { return tmp_.path() / "orvane.db"; }
    // A copy of the live file with its last page overwritten: it opens with
    // the key, but the page check finds the damage.
    void damaged_copy(const fs::path& to) const {
        fs::create_directories(to.parent_path());
        fs::copy_file(live_path(), to, fs::copy_options::overwrite_existing);
        const auto size = fs::file_size(to);
        // Opening for both reading and writing keeps the content; an output-only stream would cut
        // the file to nothing.
        std::fstream f(to, std::ios::in | std::ios::out | std::ios::binary);
        // The 600 bytes start 1000 before the end and stop 400 before it. With SQLCipher's default
        // page of 4096 bytes that is offset 3096 to 3695 of the last page, which then no longer
        // matches its stored HMAC. The first page stays whole, so the key still opens the file.
        f.seekp(static_cast<std::streamoff>(size - 1000));
        f << std::string(600, 'q');
    }
    fs::path backups() const { return tmp_.path() / "backups"; }

    TempFolder tmp_;
    db::DataKey key_ = test_key();
    // Declared after tmp_ and so destroyed before it, which closes the database while the folder
    // object still exists.
    std::optional<db::Database> database_;
};

TEST_F(Backups, ACopyOpensWithTheKeyAndHoldsEveryRowOfTheSource) {
    ASSERT_TRUE(database_);
    auto written = database_->write_backup(backups(), db::DailyBackup{}, day(2026, 3, 7));
    ASSERT_TRUE(written) << db::to_string(written.error());
    // A daily backup is named after the date passed in, not after the clock, so the test can
    // expect a fixed name.
    EXPECT_EQ(written->path, backups() / "2026-03-07.db");
    EXPECT_FALSE(written->retention_failure);
    EXPECT_EQ(names_in(backups()), std::vector<std::string>{"2026-03-07.db"});  // no .tmp left behind

    EXPECT_TRUE(db::verify_backup_file(written->path, key_));
    const auto copy = dump_of(written->path, &key_);
    // The live file is read over a second connection while database_ still has it open.
    EXPECT_EQ(copy, dump_of(live_path(), &key_));
    // Two dumps without tasks would also be equal, so the row count is checked by itself.
    EXPECT_EQ(copy.at("tasks").size(), 40u);

    auto pre = database_->write_backup(backups(), db::PreMigrationBackup{7}, day(2026, 3, 7));
    ASSERT_TRUE(pre);
    // The number 7 is padded to three digits in the name.
    EXPECT_EQ(pre->path.filename(), "pre-migration-007.db");
    // The same file that passed with key_ has to fail with another key.
    EXPECT_FALSE(db::verify_backup_file(written->path, test_key(9)));
}

TEST_F(Backups, VerificationTellsShortPlaintextForeignAndEmptyFilesApart) {
    ASSERT_TRUE(database_);
    auto good = database_->write_backup(backups(), db::DailyBackup{}, day(2026, 3, 7));
    ASSERT_TRUE(good);
    const auto foreign = tmp_.path() / "foreign.db";
    // A sound database, but made with seed 9, while the checks below use the fixture's key from
    // seed 3.
    make_encrypted_database(foreign, test_key(9), 1);
    const auto plaintext = tmp_.path() / "plain.db";
    {
        RawDb raw(plaintext);
        raw.exec("CREATE TABLE t (x); INSERT INTO t VALUES (1);");
    }
    const auto empty = tmp_.path() / "empty.db";
    {
        RawDb raw(empty, &key_);
        // SQLite writes nothing to a new file until the first change. Creating and dropping a
        // table leaves real encrypted pages with an empty schema, which gets past the length and
        // key checks and fails only at the schema.
        raw.exec("CREATE TABLE t (x); DROP TABLE t;");
    }
    // This pair sits on both sides of the length limit: 511 bytes is a validation error, while 512
    // goes on to the key and fails there.
    write_bytes(tmp_.path() / "511.db", 511, 'x');
    write_bytes(tmp_.path() / "512.db", 512, 'x');

    // The two error flags are compared for every failing file, so an error of the wrong class is
    // caught too. The message is compared only where a row gives one.
    struct Case {
        fs::path file;
        bool ok;
        bool validation;
        bool wrong_key;
        std::string text;
    };
    const std::vector<Case> cases = {
        {good->path, true, false, false, ""},
        {tmp_.path() / "511.db", false, true, false, "the backup file is too short"},
        {tmp_.path() / "512.db", false, false, true, ""},  // long enough, opens with no key
        {plaintext, false, true, false, "the backup is a plaintext SQLite file"},
        {foreign, false, false, true, ""},
        {empty, false, true, false, "the backup holds no schema"},
    };
    for (const auto& c : cases) {
        auto r = db::verify_backup_file(c.file, key_);
        EXPECT_EQ(r.has_value(), c.ok) << c.file;
        if (r) continue;
        EXPECT_EQ(r.error().is_validation(), c.validation) << c.file << ": " << db::to_string(r.error());
        EXPECT_EQ(r.error().is_wrong_key_or_corrupt(), c.wrong_key) << c.file << ": " << db::to_string(r.error());
        if (!c.text.empty()) {
            EXPECT_EQ(r.error().message, c.text);
        }
    }
}

// Each case puts a different file under today's name and then writes the daily backup again. Files
// that key_ cannot open go to other-key, a damaged copy or an earlier backup of the same database
// is replaced, and a backup whose meta rows differ stays beside the new one as "-earlier-1".
TEST_F(Backups, AFileAlreadyUnderTodaysNameIsKeptAsideReplacedOrMovedToOtherKey) {
    ASSERT_TRUE(database_);
    const auto today = backups() / "2026-03-07.db";
    struct Case {
        std::string what;
        // A callback, so that the file is placed only after the loop has emptied the folder for
        // its own case.
        std::function<void()> place;
        std::vector<std::string> expected;  // backups folder afterwards
        bool other_key;
    };
    const std::vector<Case> cases = {
        {"plaintext", [&] { RawDb raw(today); raw.exec("CREATE TABLE t (x);"); },
         {"2026-03-07.db", "other-key", "vault.backup.json"}, true},
        {"another key", [&] { make_encrypted_database(today, test_key(9), 1); },
         {"2026-03-07.db", "other-key", "vault.backup.json"}, true},
        {"damaged copy", [&] { damaged_copy(today); },
         {"2026-03-07.db", "vault.backup.json"}, false},
        {"the same database", [&] { ASSERT_TRUE(database_->write_backup(backups(), db::DailyBackup{}, day(2026, 3, 7))); },
         {"2026-03-07.db", "vault.backup.json"}, false},
        {"a database this one replaced", [&] {
             ASSERT_TRUE(database_->write_backup(backups(), db::DailyBackup{}, day(2026, 3, 7)));
             // The edited copy still opens with key_ and passes as a whole database; only its meta
             // rows set it apart from the live one.
             RawDb raw(today, &key_);
             raw.exec("UPDATE meta SET value = 'another' WHERE key = 'device_id';"
                      "INSERT OR REPLACE INTO meta (key, value) VALUES ('put_in_place', 'elsewhere');");
         },
         {"2026-03-07-earlier-1.db", "2026-03-07.db", "vault.backup.json"}, false},
    };
    for (const auto& c : cases) {
        // Without a fresh folder, files set aside by one case would show up in the next one's
        // list.
        fs::remove_all(backups());
        fs::create_directories(backups());
        // A neighbour that is no backup. It is in every expected list, so the write must leave it
        // alone.
        testing::write_text(backups() / "vault.backup.json", "{}");
        c.place();
        auto written = database_->write_backup(backups(), db::DailyBackup{}, day(2026, 3, 7));
        ASSERT_TRUE(written) << c.what << ": " << db::to_string(written.error());
        EXPECT_EQ(names_in(backups()), c.expected) << c.what;
        // Whatever stood there before, today's name must end up holding a good backup under key_.
        EXPECT_TRUE(db::verify_backup_file(today, key_)) << c.what;
        if (c.other_key) {
            const auto aside = names_in(backups() / "other-key");
            ASSERT_EQ(aside.size(), 1u) << c.what;
            // The start of the name is not fixed, so only its end is compared: a Z, then the
            // original file name.
            EXPECT_TRUE(aside[0].ends_with("Z-2026-03-07.db")) << aside[0];
        }
        auto listed = list_backups(backups(), system_clock_source());
        ASSERT_TRUE(listed);
        for (const auto& f : *listed) EXPECT_EQ(f.path.parent_path(), backups()) << "other-key entries never listed";
    }
}

}  // namespace
}  // namespace orvane::boot
