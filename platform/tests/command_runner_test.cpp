/*
 * Runs real programs through the command runner and checks the two kinds of answer it gives. A
 * program that ran yields its two streams and a success flag, which is false after a non-zero
 * exit; one that cannot be started or overruns its time limit yields an error instead. The helper
 * sh passes a script to /bin/sh with a fresh runner, so a test can set the limit and the cap on
 * kept bytes.
 */
#include "orvane/platform/command_runner.hpp"

#include <gtest/gtest.h>

namespace orvane::platform {
namespace {

using namespace std::chrono_literals;

std::expected<CommandOutput, std::string> sh(const std::string& script, std::chrono::milliseconds limit = 10s,
                                             std::size_t max_bytes = 64 * 1024) {
    SpawnCommandRunner runner(max_bytes);
    return runner.run("/bin/sh", {"-c", script}, limit);
}

TEST(SpawnCommandRunner, CollectsBothStreamsAndTheOutcome) {
    auto ok = sh("printf 'out'; printf 'err' >&2");
    ASSERT_TRUE(ok) << ok.error();
    EXPECT_TRUE(ok->succeeded);
    EXPECT_EQ(ok->standard_output, "out");
    EXPECT_EQ(ok->standard_error, "err");

    auto failed = sh("echo half; exit 3");
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->succeeded);
    EXPECT_EQ(failed->standard_output, "half\n");

    // Arguments reach the program as they are, with no shell in between.
    SpawnCommandRunner runner;
    auto echoed = runner.run("/bin/echo", {"$HOME; rm -rf x"}, 10s);
    ASSERT_TRUE(echoed);
    EXPECT_EQ(echoed->standard_output, "$HOME; rm -rf x\n");
}

TEST(SpawnCommandRunner, RefusesWhatCannotRunOrRunsTooLong) {
    SpawnCommandRunner runner;
    EXPECT_FALSE(runner.run("/nonexistent/tool", {}, 1s));
    auto slow = sh("sleep 30", 300ms);
    ASSERT_FALSE(slow);
    EXPECT_NE(slow.error().find("did not finish within 300 ms"), std::string::npos);
    // A child that closes its streams but keeps running is still given up.
    auto lingering = sh("exec >/dev/null 2>&1; sleep 30", 300ms);
    EXPECT_FALSE(lingering);
}

TEST(SpawnCommandRunner, KeepsOnlyTheFirstBytesOfALongStream) {
    // tr turns the 100000 zero bytes into letters. With a cap of 1000 the rest is dropped, yet the
    // run still counts as a success.
    auto big = sh("head -c 100000 /dev/zero | tr '\\0' a", 10s, 1000);
    ASSERT_TRUE(big) << big.error();
    EXPECT_TRUE(big->succeeded);
    EXPECT_EQ(big->standard_output, std::string(1000, 'a'));
}

}  // namespace
}  // namespace orvane::platform
