/*
 * Writes and reads export files in a temporary folder and checks the bytes, the permissions, the
 * folder's contents and the error sent to the user. Captured logs show that failures are also
 * logged. The size cap is tested at its exact edge.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "orvane/archive/export_io.hpp"
#include "orvane/testing/captured_logs.hpp"
#include "orvane/testing/temp_folder.hpp"

namespace orvane::archive {
namespace {

namespace fs = std::filesystem;
using orvane::testing::names_in;
using orvane::testing::read_text;

std::vector<std::uint8_t> bytes_of(std::string_view s) { return {s.begin(), s.end()}; }

class ExportIoTest : public ::testing::Test {
protected:
    orvane::testing::TempFolder dir{"orvane-export-io"};
    orvane::testing::CapturedLogs logs;
};

TEST_F(ExportIoTest, WritesPrivatelyOverTheOldFileAndLeavesNothingElse) {
    const fs::path target = dir.path() / "Orvane export 2026-10-31.orvane";
    // Longer than the new content, so old bytes left behind by a write in place would show up in
    // the comparison.
    orvane::testing::write_text(target, "an older and much longer export file");
    // With no mask to take bits away, the owner-only mode checked below has to come from the
    // writer itself. The mask belongs to the whole process, so it is put back before an ASSERT can
    // leave the test.
    const mode_t old_mask = ::umask(0);
    auto written = write_export_file(logs.logger(), target, bytes_of("new"), "the file");
    ::umask(old_mask);
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(read_text(target), "new");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"Orvane export 2026-10-31.orvane"});

    auto read = read_export_file(logs.logger(), target, "the file");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, bytes_of("new"));
}

TEST_F(ExportIoTest, AFailedWriteSaysWhyAndLeavesTheFolderAsItWas) {
    // The parent folder doesn't exist. The error carries the bare file name, not the path, and the
    // writer must not create the folder.
    auto written = write_export_file(logs.logger(), dir.path() / "gone" / "x.csv", bytes_of("data"), "the file");
    ASSERT_FALSE(written);
    EXPECT_EQ(ipc::failure_text(written.error()), R"({"code":"FILE_NOT_SAVED","args":{"file":"x.csv","reason":"gone"}})");
    auto line = logs.sink->find("export: the file couldn't be written");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->field("kind"), "NotFound");
    EXPECT_TRUE(names_in(dir.path()).empty());

    // Here the target is itself a folder, which a file can't replace.
    written = write_export_file(logs.logger(), dir.path(), bytes_of("data"), "the file");
    ASSERT_FALSE(written);
    EXPECT_TRUE(names_in(dir.path()).empty());
}

TEST_F(ExportIoTest, ReasonWordsFollowTheSystemError) {
    const std::vector<std::pair<int, std::string_view>> cases{
        {ENOENT, "gone"}, {EACCES, "permission"}, {EPERM, "permission"}, {ENOSPC, "full"}, {EDQUOT, "full"},
        {EIO, "other"},   {EISDIR, "other"}};
    for (auto [e, word] : cases) EXPECT_EQ(save_failure_reason(e), word) << e;
}

TEST_F(ExportIoTest, ReadsUpToTheCapAndNoFurther) {
    const fs::path at_cap = dir.path() / "at-cap.orvane";
    const fs::path past_cap = dir.path() / "past-cap.orvane";
    orvane::testing::write_text(at_cap, "");
    orvane::testing::write_text(past_cap, "");
    // Growing an empty file avoids writing 200 MB of data. The cap is 200 * 1024 * 1024 =
    // 209,715,200 bytes and is inclusive; one byte more is refused.
    fs::resize_file(at_cap, 209'715'200);
    fs::resize_file(past_cap, 209'715'201);
    auto read = read_export_file(logs.logger(), at_cap, "the file");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), 209'715'200u);
    read = read_export_file(logs.logger(), past_cap, "the file");
    ASSERT_FALSE(read);
    EXPECT_EQ(ipc::failure_text(read.error()), R"({"code":"OPEN_TOO_BIG","args":{"mb":200}})");

    // An empty file is a successful read; decrypt_export_file is what turns it down, as
    // not_orvane.
    orvane::testing::write_text(at_cap, "");
    read = read_export_file(logs.logger(), at_cap, "the file");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->empty());
}

TEST_F(ExportIoTest, AFileThatCannotBeReadIsNamed) {
    // A folder can't be read as a file, and gets the same error as a missing one.
    for (const fs::path& path : {dir.path() / "missing.orvane", dir.path()}) {
        auto read = read_export_file(logs.logger(), path, "the file");
        ASSERT_FALSE(read);
        EXPECT_EQ(ipc::failure_text(read.error()), R"({"code":"FILE_NOT_READ","args":{"file":")" + path.filename().string() + R"("}})");
    }
    EXPECT_TRUE(logs.sink->contains("import: the file couldn't be read"));
}

}  // namespace
}  // namespace orvane::archive
