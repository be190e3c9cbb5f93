#include "orvane/boot/folder_lock.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "orvane/testing/temp_folder.hpp"

extern char** environ;

namespace orvane::boot {
namespace {

using testing::TempFolder;

TEST(FolderLock, OneHolderAtATimeAndAMissingFolderIsMadePrivate) {
    TempFolder tmp("orvane-folder-lock");
    const auto folder = tmp / "data";
    std::optional<FolderLock> first;
    {
        auto taken = FolderLock::take(folder);
        ASSERT_TRUE(taken) << taken.error().message;
        first.emplace(std::move(*taken));
    }
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A second holder, even in this process, waits its time out and is turned away.
    auto second = FolderLock::take(folder, std::chrono::milliseconds(120));
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().kind, FolderLockError::Kind::held);
    EXPECT_EQ(second.error().message, "Orvane is already running on this folder");

    // Moved, it is still held; gone, the folder is free again.
    FolderLock moved = std::move(*first);
    first.reset();
    EXPECT_FALSE(FolderLock::take(folder));
    { [[maybe_unused]] FolderLock gone = std::move(moved); }
    EXPECT_TRUE(FolderLock::take(folder));
}

TEST(FolderLock, ProgramsStartedByTheHolderDoNotKeepItHeld) {
    TempFolder tmp("orvane-folder-lock");
    pid_t child = 0;
    {
        auto held = FolderLock::take(tmp.path());
        ASSERT_TRUE(held);
        // As the web view's processes are started: a child that outlives the lock's end.
        char sh[] = "/bin/sh", c[] = "-c", body[] = "sleep 30";
        char* argv[] = {sh, c, body, nullptr};
        ASSERT_EQ(::posix_spawn(&child, "/bin/sh", nullptr, nullptr, argv, environ), 0);
    }
    auto again = FolderLock::take(tmp.path());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(again) << again.error().message;
}

TEST(FolderLock, AFolderThatCannotBeMadeIsAnError) {
    TempFolder tmp("orvane-folder-lock");
    testing::write_text(tmp / "file", "x");
    auto taken = FolderLock::take(tmp / "file" / "data");
    ASSERT_FALSE(taken);
    EXPECT_EQ(taken.error().kind, FolderLockError::Kind::unusable);
    EXPECT_NE(taken.error().os_code, 0);
}

}  // namespace
}  // namespace orvane::boot
