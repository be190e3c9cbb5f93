/*
 * Drives a LogFile against real temporary folders and checks the bytes, names and modes it leaves
 * on disk. Lines appended before a folder is set wait in memory; set_folder then writes them out
 * or, given no folder, drops them. Several tests read the file while the LogFile still lives, so
 * an append has to reach the file without waiting for a close.
 */
#include "orvane/shell/log/log_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "orvane/testing/temp_folder.hpp"

namespace orvane::shell {
namespace {

namespace fs = std::filesystem;

struct Folder : ::orvane::testing::TempFolder {
    Folder() : ::orvane::testing::TempFolder("orvane-logs") {}
    std::string read(std::string_view name) const { return ::orvane::testing::read_text(path() / name); }
};

TEST(LogFile, StartUpLinesWaitInMemoryUpToTheLimitThenLandAfterWhatTheFileHeld) {
    Folder f;
    fs::create_directories(f.path() / "logs");
    { std::ofstream(f.path() / "logs" / "orvane.log") << "older\n"; }
    LogFile log;
    log.append("one\n");
    log.append(std::string(kLogBufferLimit - 9, 'x') + "\n");  // still fits: 4 + 65,528
    log.append("too long for what is left\n");                 // dropped
    log.append("two\n");                                        // fits exactly
    log.set_folder(f.path() / "logs");
    log.append("three\n");
    std::string text = f.read("logs/orvane.log");
    EXPECT_EQ(text.size(), 6 + kLogBufferLimit + 6);  // handed over once, not again with "three"
    EXPECT_EQ(text.substr(0, 10), "older\none\n");
    EXPECT_EQ(text.substr(text.size() - 10), "two\nthree\n");
    EXPECT_EQ(text.find("too long"), std::string::npos);
}

TEST(LogFile, NoFolderDropsTheKeptLinesAndAStopDropsEverything) {
    Folder f;
    LogFile log;
    log.append("kept\n");
    log.set_folder(std::nullopt);
    log.append("again in memory\n");
    // Setting no folder emptied the memory but did not end the waiting: the line appended
    // afterwards is the only one the new file gets.
    log.set_folder(f.path() / "dropped");
    EXPECT_EQ(f.read("dropped/orvane.log"), "again in memory\n");

    LogFile stopped;
    stopped.set_folder(f.path());
    stopped.append("before\n");
    stopped.stop();
    stopped.append("after\n");
    // After stop() neither an append nor another set_folder changes the file.
    stopped.set_folder(std::nullopt);
    EXPECT_EQ(f.read("orvane.log"), "before\n");
}

TEST(LogFile, FoldersItMakesAreTheUsersAloneWhateverTheUmask) {
    Folder f;
    // Under 022 a plain 0777 mkdir would leave 0755, so the 0700 checked below cannot come from
    // the umask. The umask belongs to the whole process and has to be put back.
    const mode_t umask_before = ::umask(022);
    {
        LogFile log;
        log.set_folder(f.path() / "data" / "logs");  // before the vault boot made the data folder
        log.append("line\n");
    }
    ::umask(umask_before);
    for (const char* made : {"data", "data/logs"}) {
        struct stat st {};
        ASSERT_EQ(::stat((f.path() / made).c_str(), &st), 0) << made;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
    }
    EXPECT_EQ(f.read("data/logs/orvane.log"), "line\n");
}

TEST(LogFile, RotatesPastOneMillionBytesKeepingTwoOlderFiles) {
    Folder f;
    LogFile log;
    log.set_folder(f.path());
    const std::string line(99999, 'a');
    for (int i = 0; i < 10; ++i) log.append(line + "\n");  // exactly 1,000,000 bytes: no rotation yet
    EXPECT_FALSE(fs::exists(f.path() / "orvane.log.1"));
    struct stat st {};
    ASSERT_EQ(::stat((f.path() / "orvane.log").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(fs::file_size(f.path() / "orvane.log"), 1000000u);
    // 1,000,000 + 2 passes the limit, so the full file moves to .1 first and this line starts a
    // new file.
    log.append("b\n");
    EXPECT_EQ(fs::file_size(f.path() / "orvane.log.1"), 1000000u);
    EXPECT_EQ(f.read("orvane.log"), "b\n");
    log.append(std::string(999998, 'c') + "\n");  // 2 + 999,999 > 1,000,000
    // The c line pushed b to .1; this one pushes c to .1 and b to .2, and the first full file is
    // gone. A line is not split, so the file may end up larger than the limit.
    log.append(std::string(1500000, 'd') + "\n");  // more than the limit alone
    EXPECT_EQ(f.read("orvane.log.2"), "b\n");
    EXPECT_EQ(fs::file_size(f.path() / "orvane.log.1"), 999999u);
    EXPECT_EQ(fs::file_size(f.path() / "orvane.log"), 1500001u);
    log.append("e\n");
    EXPECT_EQ(fs::file_size(f.path() / "orvane.log.2"), 999999u);
    EXPECT_EQ(f.read("orvane.log"), "e\n");
}

}  // namespace
}  // namespace orvane::shell
