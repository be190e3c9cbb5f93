/*
 * Checks which names in a folder count as backups and in what order they are listed, using file
 * times set by hand against a fixed clock. The expected order is newest first, except that a file
 * more than a day ahead of the clock goes to the end.
 */
#include "orvane/boot/backup_listing.hpp"
#include "orvane/testing/manual_clock.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "boot_test_support.hpp"

namespace orvane::boot {
namespace {

using testing::TempFolder;
using testing::write_text;

// utimensat takes the access time first and the modification time second; both get the same value
// here. Writing to a file updates its modification time, so this has to come after write_text.
void set_mtime(const std::filesystem::path& p, std::int64_t seconds, long nanos = 0) {
    struct timespec times[2] = {{seconds, nanos}, {seconds, nanos}};
    ::utimensat(AT_FDCWD, p.c_str(), times, 0);
}

TEST(BackupListing, NamesKindsAndOrder) {
    TempFolder tmp;
    const auto dir = tmp.path() / "backups";
    base::ManualClock clock(std::chrono::system_clock::time_point(std::chrono::seconds(1767608100)));
    struct File {
        const char* name;
        std::int64_t mtime;
    } files[] = {
        {"2026-01-03.db", 1767400000},           {"2026-01-04.db", 1767500000},
        {"2026-01-04-earlier-1.db", 1767500000}, {"pre-migration-026.db", 1767300000},
        {"2026-01-05.db", 1767608100 + 90000},   // written "in the future": listed last
        {"2026-02-30.db", 1767500000},           // no such day
        {"pre-migration-26.db", 1767500000},     // fewer than three digits
        {"2026-01-04-earlier-x.db", 1767500000}, {"notes.txt", 1767500000},
        {"vault.backup.json", 1767500000},       {"2026-01-04.db.tmp", 1767500000},
    };
    for (const auto& f : files) {
        write_text(dir / f.name, "x");
        set_mtime(dir / f.name, f.mtime);
    }
    std::filesystem::create_directories(dir / "2026-01-01.db");  // a folder, not a backup
    auto listed = list_backups(dir, clock);
    ASSERT_TRUE(listed);
    std::vector<std::string> names;
    for (const auto& b : *listed) names.push_back(b.name);
    // The two files of 2026-01-04 have the same time, and the plain name comes before its
    // earlier-1 copy. The file of 2026-01-05 is 90,000 seconds ahead, more than the 86,400 of a
    // day, so it follows even the oldest one. The other six files and the folder are left out.
    EXPECT_EQ(names, (std::vector<std::string>{"2026-01-04.db", "2026-01-04-earlier-1.db", "2026-01-03.db",
                                               "pre-migration-026.db", "2026-01-05.db"}));
    EXPECT_EQ((*listed)[1].earlier_index, std::optional<std::uint32_t>(1));
    EXPECT_TRUE((*listed)[3].pre_migration);
    EXPECT_EQ((*listed)[3].version, 26);
    EXPECT_EQ((*listed)[0].day, domain::new_civil_date(2026, 1, 4));

    // A folder that doesn't exist gives an empty list, not an error.
    auto none = list_backups(tmp.path() / "absent", clock);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST(BackupListing, ADayAheadEndsAtTheInstantNotItsWholeSecond) {
    TempFolder tmp;
    const auto dir = tmp.path() / "backups";
    base::ManualClock clock(std::chrono::system_clock::time_point(std::chrono::seconds(1767608100)));
    write_text(dir / "2026-01-05.db", "x");
    set_mtime(dir / "2026-01-05.db", 1767608100 + 86400, 500'000'000);  // half a second past the day
    write_text(dir / "2026-01-04.db", "x");
    set_mtime(dir / "2026-01-04.db", 1767608100 + 86400);  // exactly a day ahead still counts
    write_text(dir / "2026-01-03.db", "x");
    set_mtime(dir / "2026-01-03.db", 1767500000);
    auto listed = list_backups(dir, clock);
    ASSERT_TRUE(listed);
    std::vector<std::string> names;
    for (const auto& b : *listed) names.push_back(b.name);
    // In whole seconds both later files would be 86,400 ahead and look alike. With the half second
    // counted, 2026-01-05 is past the limit and goes last, while 2026-01-04 sits exactly on it and
    // stays first as the newest.
    EXPECT_EQ(names, (std::vector<std::string>{"2026-01-04.db", "2026-01-03.db", "2026-01-05.db"}));
}

}  // namespace
}  // namespace orvane::boot
