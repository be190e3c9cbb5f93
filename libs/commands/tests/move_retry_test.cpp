/*
 * Checks which move errors are retried, how long the waits are and what is reported at the end.
 * ScriptedMove stands in for both the move and the sleep, so the retry tests take no real time;
 * one test renames real files with the default operations. The last test covers how a path is
 * split into texts.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

#include <fstream>

#include "orvane/commands/move_retry.hpp"

namespace orvane::commands {
namespace {

using namespace std::chrono_literals;

// The callbacks from ops() capture this object, so it must stay alive and in place until
// move_with_retry returns.
struct ScriptedMove {
    std::vector<int> failures;  // errno per attempt before success
    std::vector<std::chrono::nanoseconds> waits = {};
    int attempts = 0;

    MoveOps ops() {
        return {[this](const std::filesystem::path&, const std::filesystem::path&) {
                    // Attempt i takes failures[i], and an attempt past the end of the list
                    // succeeds. Three EBUSY entries thus mean success on the fourth attempt.
                    int i = attempts++;
                    return i < int(failures.size()) ? std::error_code(failures[i], std::generic_category())
                                                    : std::error_code();
                },
                [this](std::chrono::nanoseconds d) { waits.push_back(d); }};
    }
};

TEST(MoveWithRetry, LockedFileIsRetriedWithDoublingWaits) {
    ScriptedMove m{{EBUSY, EBUSY, EBUSY}};
    ASSERT_TRUE(move_with_retry("a", "b", kMigrationRetryPolicy, m.ops()));
    // Three failures give three waits, with none after the success.
    EXPECT_EQ(m.waits, (std::vector<std::chrono::nanoseconds>{50ms, 100ms, 200ms}));
}

TEST(MoveWithRetry, GivesUpAfterThePolicysAttemptsAsLocked) {
    // Twenty scripted failures are more than the policy allows, so it is the policy that ends the
    // loop and not the script.
    ScriptedMove m{std::vector<int>(20, EACCES)};
    auto r = move_with_retry("a", "b", kMigrationRetryPolicy, m.ops());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, MoveErrorKind::Locked);
    EXPECT_EQ(r.error().context, "move your tasks");
    EXPECT_EQ(m.attempts, 10);
    // Ten attempts have nine waits between them, with none after the last. Doubling 1600ms would
    // give 3200ms, but the wait is capped at 2s.
    EXPECT_EQ(m.waits, (std::vector<std::chrono::nanoseconds>{50ms, 100ms, 200ms, 400ms, 800ms, 1600ms, 2s, 2s, 2s}));
}

TEST(MoveWithRetry, DiskFullAndOtherErrorsAreNotRetried) {
    for (auto [error, kind] : {std::pair{ENOSPC, MoveErrorKind::DiskFull}, std::pair{ENOENT, MoveErrorKind::Other},
                               std::pair{EXDEV, MoveErrorKind::Other}}) {
        ScriptedMove m{{error}};
        auto r = move_with_retry("a", "b", kMigrationRetryPolicy, m.ops());
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().kind, kind) << error;
        EXPECT_EQ(m.attempts, 1);
        // Waiting would not help with these errors, so the first attempt is also the last and no
        // sleep is asked for.
        EXPECT_TRUE(m.waits.empty());
    }
}

TEST(MoveWithRetry, RenamesOnDiskReplacingTheTarget) {
    // The process id keeps test runs at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("orvane-move-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "from") << "new";
    std::ofstream(dir / "to") << "old";
    ASSERT_TRUE(move_with_retry(dir / "from", dir / "to", kMigrationRetryPolicy));
    std::string text;
    std::ifstream(dir / "to") >> text;
    EXPECT_EQ(text, "new");
    EXPECT_FALSE(std::filesystem::exists(dir / "from"));
    // The source is gone after the first move, so this one fails with a missing file, which counts
    // as Other.
    auto missing = move_with_retry(dir / "from", dir / "to", kMigrationRetryPolicy);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, MoveErrorKind::Other);
    std::filesystem::remove_all(dir);
}

TEST(PathComponentTexts, RootThenNames) {
    // The root comes out as a backslash even for a path written with forward slashes.
    EXPECT_EQ(path_component_texts("/data/orvane/backups"),
              (std::vector<std::string>{"\\", "data", "orvane", "backups"}));
    EXPECT_EQ(path_component_texts("../a/./b"), (std::vector<std::string>{"..", "a", ".", "b"}));
    // The invalid byte becomes U+FFFD, which is EF BF BD in UTF-8. The literals are split because
    // "\xffb" would be read as one longer hex escape.
    EXPECT_EQ(path_component_texts("a/\xff" "b"), (std::vector<std::string>{"a", "\xEF\xBF\xBD" "b"}));
    EXPECT_TRUE(path_component_texts("").empty());
}

}  // namespace
}  // namespace orvane::commands
