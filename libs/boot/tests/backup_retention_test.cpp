/*
 * Runs the backup retention rules over folders filled from a table of cases and compares what
 * stays, what is moved to other-key and how many files are deleted. Four seed databases are made
 * once for the suite, and each case copies them under the names it needs into a folder of its own.
 * File times are set so that the order in the table is the order of age.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "backup_test_support.hpp"
#include "boot_test_support.hpp"

namespace orvane::boot {
namespace {

using testing::make_encrypted_database;
using testing::RawDb;
using testing::TempFolder;
using testing::test_key;

// Says which seed a file is copied from: good opens with the key given to the retention call,
// foreign is encrypted with another key, plaintext isn't encrypted, and damaged is a good copy
// with bytes overwritten near its end.
enum class Kind { good, foreign, plaintext, damaged };
struct File {
    std::string name;
    Kind kind = Kind::good;
};

// The order of `files` matters, because the test gives each one a time an hour older than the one
// before. `remaining` and `other_key` can be in any order, as they are sorted before comparing.
// Files in neither list are expected to be deleted.
struct Case {
    std::string what;
    std::string new_backup;  // the write that just finished
    std::vector<File> files;  // newest first
    std::vector<std::string> remaining;
    std::vector<std::string> other_key;  // names moved aside (without their stamp)
};

class Retention : public ::testing::TestWithParam<Case> {
protected:
    // Runs once before the first case. The seeds are shared by the cases, so tests must copy them
    // and not change them.
    static void SetUpTestSuite() {
        seeds_ = new TempFolder;
        make_encrypted_database(seeds_->path() / "good.db", test_key(), 40);
        make_encrypted_database(seeds_->path() / "foreign.db", test_key(9), 1);
        RawDb(seeds_->path() / "plain.db").exec("CREATE TABLE t (x); INSERT INTO t VALUES (1);");
        // Opens with the key, but its last page fails the page check.
        fs::copy_file(seeds_->path() / "good.db", seeds_->path() / "damaged.db");
        const auto size = fs::file_size(seeds_->path() / "damaged.db");
        // Opening for both reading and writing keeps the contents; writing alone would truncate
        // the file. The 600 bytes start 1000 before the end and stop 400 short of it, so the file
        // size doesn't change.
        std::fstream f(seeds_->path() / "damaged.db", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(size - 1000));
        f << std::string(600, 'q');
    }
    static void TearDownTestSuite() { delete seeds_; }

    static fs::path seed(Kind k) {
        switch (k) {
            case Kind::good: return seeds_->path() / "good.db";
            case Kind::foreign: return seeds_->path() / "foreign.db";
            case Kind::plaintext: return seeds_->path() / "plain.db";
            case Kind::damaged: return seeds_->path() / "damaged.db";
        }
        return {};
    }

    static TempFolder* seeds_;
    TempFolder tmp_;
};
TempFolder* Retention::seeds_ = nullptr;

std::vector<std::string> names_in(const fs::path& folder, bool strip_stamp = false) {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code, a folder that doesn't exist gives an empty list instead of an
    // exception. Cases that move nothing aside can therefore expect an empty list, whether or not
    // other-key was created.
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        // Keeps the other-key folder itself out of the list of remaining backups.
        if (e.is_directory()) continue;
        std::string n = e.path().filename().string();
        // Cuts everything up to and including the first "Z-", so a moved file ending in
        // Z-2026-03-03.db is compared as 2026-03-03.db. The stamp needn't be known in advance.
        if (strip_stamp) n = n.substr(n.find("Z-") + 2);
        out.push_back(n);
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST_P(Retention, KeepsExactlyTheRetainedSet) {
    const Case& c = GetParam();
    const auto folder = tmp_.path() / "backups";
    fs::create_directories(folder);
    auto when = fs::file_time_type::clock::now();
    for (const auto& f : c.files) {
        fs::copy_file(seed(f.kind), folder / f.name);
        fs::last_write_time(folder / f.name, when);
        when -= std::chrono::hours(1);
    }
    // The current day is fixed at 2026-03-10 and doesn't follow the real clock, so the dates in
    // the table keep their meaning. Only the file times start from the real now.
    auto deleted = db::apply_backup_retention(folder, test_key(), *domain::new_civil_date(2026, 3, 10),
                                                        folder / c.new_backup);
    ASSERT_TRUE(deleted) << db::to_string(deleted.error());
    auto expected = c.remaining;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_in(folder), expected);
    auto aside = c.other_key;
    std::sort(aside.begin(), aside.end());
    EXPECT_EQ(names_in(folder / "other-key", true), aside);
    // Moved files don't count as deleted. In the case with mixed keys, 10 files less 7 kept and 2
    // moved leaves 1, the damaged one.
    EXPECT_EQ(deleted->size(), c.files.size() - c.remaining.size() - c.other_key.size());
}

std::vector<File> days(std::initializer_list<const char*> names, Kind kind = Kind::good) {
    std::vector<File> out;
    for (const char* n : names) out.push_back({std::string(n), kind});
    return out;
}

// Appends the parts from left to right, so the list stays newest first as long as the arguments
// are given in that order.
template <class... V>
std::vector<File> join(V... parts) {
    std::vector<File> out;
    (out.insert(out.end(), parts.begin(), parts.end()), ...);
    return out;
}

// In these cases a day ahead of the current one fills one of the seven places just while past days
// leave room: five days up to today keep 2026-03-12, seven push it out. Of seven earlier copies,
// 1, 4, 5, 6 and 7 stay, and 2 and 3 go. In the last case the seven kept files are foreign yet
// stay in place, and 2026-03-03 is kept as an eighth because it verifies; 2026-03-02 is deleted.
// Tests are named by index, since the descriptions contain spaces and punctuation that GoogleTest
// doesn't allow in names.
INSTANTIATE_TEST_SUITE_P(
    DatedCopies, Retention,
    ::testing::Values(
        Case{"today and eight earlier days keep seven days", "2026-03-10.db",
             days({"2026-03-10.db", "2026-03-09.db", "2026-03-08.db", "2026-03-07.db", "2026-03-06.db",
                   "2026-03-05.db", "2026-03-04.db", "2026-03-03.db", "2026-03-02.db"}),
             {"2026-03-10.db", "2026-03-09.db", "2026-03-08.db", "2026-03-07.db", "2026-03-06.db", "2026-03-05.db",
              "2026-03-04.db"},
             {}},
        Case{"a future day stays while fewer than seven days came before it", "2026-03-10.db",
             days({"2026-03-12.db", "2026-03-10.db", "2026-03-09.db", "2026-03-08.db", "2026-03-07.db",
                   "2026-03-06.db"}),
             {"2026-03-12.db", "2026-03-10.db", "2026-03-09.db", "2026-03-08.db", "2026-03-07.db", "2026-03-06.db"},
             {}},
        Case{"a future day goes once seven days came before it", "2026-03-10.db",
             days({"2026-03-12.db", "2026-03-10.db", "2026-03-09.db", "2026-03-08.db", "2026-03-07.db",
                   "2026-03-06.db", "2026-03-05.db", "2026-03-04.db"}),
             {"2026-03-10.db", "2026-03-09.db", "2026-03-08.db", "2026-03-07.db", "2026-03-06.db", "2026-03-05.db",
              "2026-03-04.db"},
             {}},
        Case{"three pre-migration versions", "2026-03-10.db",
             days({"2026-03-10.db", "pre-migration-026.db", "pre-migration-024.db", "pre-migration-022.db",
                   "pre-migration-021.db"}),
             {"2026-03-10.db", "pre-migration-026.db", "pre-migration-024.db", "pre-migration-022.db"},
             {}},
        Case{"six earlier copies: the lowest and the four highest stay", "2026-03-10.db",
             days({"2026-03-10.db", "2026-03-10-earlier-6.db", "2026-03-10-earlier-5.db", "2026-03-10-earlier-4.db",
                   "2026-03-10-earlier-3.db", "2026-03-10-earlier-2.db", "2026-03-10-earlier-1.db"}),
             {"2026-03-10.db", "2026-03-10-earlier-6.db", "2026-03-10-earlier-5.db", "2026-03-10-earlier-4.db",
              "2026-03-10-earlier-3.db", "2026-03-10-earlier-1.db"},
             {}},
        Case{"seven earlier copies", "2026-03-10.db",
             days({"2026-03-10.db", "2026-03-10-earlier-7.db", "2026-03-10-earlier-6.db", "2026-03-10-earlier-5.db",
                   "2026-03-10-earlier-4.db", "2026-03-10-earlier-3.db", "2026-03-10-earlier-2.db",
                   "2026-03-10-earlier-1.db"}),
             {"2026-03-10.db", "2026-03-10-earlier-7.db", "2026-03-10-earlier-6.db", "2026-03-10-earlier-5.db",
              "2026-03-10-earlier-4.db", "2026-03-10-earlier-1.db"},
             {}},
        Case{"files under another key and plaintext files go to other-key, damaged ones are deleted",
             "2026-03-10.db",
             join(days({"2026-03-10.db", "2026-03-09.db", "2026-03-08.db", "2026-03-07.db", "2026-03-06.db",
                        "2026-03-05.db", "2026-03-04.db"}),
                  days({"2026-03-03.db"}, Kind::foreign), days({"2026-03-02.db"}, Kind::plaintext),
                  days({"2026-03-01.db"}, Kind::damaged)),
             {"2026-03-10.db", "2026-03-09.db", "2026-03-08.db", "2026-03-07.db", "2026-03-06.db", "2026-03-05.db",
              "2026-03-04.db"},
             {"2026-03-03.db", "2026-03-02.db"}},
        Case{"when no kept copy verifies, the newest old one that does stays", "2026-03-11.db",
             join(days({"2026-03-10.db", "2026-03-09.db", "2026-03-08.db", "2026-03-07.db", "2026-03-06.db",
                        "2026-03-05.db", "2026-03-04.db"},
                       Kind::foreign),
                  days({"2026-03-03.db", "2026-03-02.db"})),
             {"2026-03-10.db", "2026-03-09.db", "2026-03-08.db", "2026-03-07.db", "2026-03-06.db", "2026-03-05.db",
              "2026-03-04.db", "2026-03-03.db"},
             {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace orvane::boot
