/*
 * Checks how probe_tool_version turns a program's output into one short line of version text, and
 * how ToolVersionCache keeps the answer. A scripted runner returns set output and counts its runs,
 * so an answer from the cache shows as a count that does not rise. The last test runs a real
 * script through SpawnCommandRunner instead.
 */
#include "orvane/shell/commands/tool_version_probe.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace orvane::shell {
namespace {

using namespace std::chrono_literals;

// Ignores the program's path and gives the same answer until a test changes it. The last_ fields
// hold what the latest run was given.
class ScriptedRunner final : public platform::CommandRunner {
public:
    std::expected<platform::CommandOutput, std::string> answer = platform::CommandOutput{};
    int runs = 0;
    std::vector<std::string> last_arguments;
    std::chrono::milliseconds last_limit{};

    std::expected<platform::CommandOutput, std::string> run(const std::filesystem::path&,
                                                            const std::vector<std::string>& arguments,
                                                            std::chrono::milliseconds limit) override {
        ++runs;
        last_arguments = arguments;
        last_limit = limit;
        return answer;
    }
};

// ok is true unless stated, so a failed run has to be asked for.
platform::CommandOutput printed(std::string out, std::string err = {}, bool ok = true) {
    return platform::CommandOutput{ok, std::move(out), std::move(err)};
}

TEST(ToolVersionProbe, ReadsTheFirstUsableLine) {
    const std::string long_line(100, 'v');
    // 81 characters in 83 bytes, as each é takes two in UTF-8. The cut at 80 characters keeps the
    // first é whole, where a cut at 80 bytes would split it.
    const std::string accented = std::string(79, 'x') + "éé";
    // In the controls row the escape, the tab and the delete character vanish without leaving a
    // space, so "v", tab, "3" becomes "v3"; the space left at the end is trimmed.
    struct Case {
        const char* what;
        std::string out, err;
        std::optional<std::string> version;
    } cases[] = {
        {"stdout first", "tool 1.2.3\nmore\n", "warning", "tool 1.2.3"},
        {"stderr when stdout is blank", "\n \n", "  tool   2.0 \r\n", "tool 2.0"},
        {"controls dropped, then spaces collapsed", "\x1b[1mv\t3\x7f \x01\n", "", "[1mv3"},
        {"nothing usable", "\n\x01\x02\n", "\t\r\n", std::nullopt},
        {"cut to 80 characters", long_line, "", std::string(80, 'v')},
        {"characters, not bytes", accented, "", std::string(79, 'x') + "é"},
    };
    for (const auto& c : cases) {
        // A new cache for each row: the rows share one path, so a shared cache would answer them
        // all with the first row's version.
        ToolVersionCache cache;
        ScriptedRunner runner;
        runner.answer = printed(c.out, c.err);
        auto entry = probe_tool_version({"/usr/bin/tool", 3, 513}, cache, runner);
        EXPECT_EQ(entry.version, c.version) << c.what;
        EXPECT_TRUE(entry.found) << c.what;
        // The tool and value numbers come back as they were passed in.
        EXPECT_EQ(entry.tool, 3) << c.what;
        EXPECT_EQ(entry.value, 513) << c.what;
    }
}

TEST(ToolVersionProbe, AFailedOrMissingRunHasNoVersionAndIsCached) {
    ToolVersionCache cache;
    ScriptedRunner runner;
    runner.answer = printed("1.0", "", /*ok=*/false);
    // The output "1.0" is not used, because the run itself failed.
    EXPECT_EQ(probe_tool_version({"/opt/a", 1, 0}, cache, runner).version, std::nullopt);
    EXPECT_EQ(runner.last_arguments, std::vector<std::string>{"--version"});
    EXPECT_EQ(runner.last_limit, 5s);
    runner.answer = std::unexpected(std::string("did not finish"));
    EXPECT_EQ(probe_tool_version({"/opt/b", 1, 0}, cache, runner).version, std::nullopt);
    EXPECT_EQ(runner.runs, 2);

    // Cached, absences too, and one entry whichever separator the path uses.
    runner.answer = printed("2.0");
    // The runner would now answer "2.0", so a missing version can only come from the cache.
    EXPECT_EQ(probe_tool_version({"/opt/a", 1, 0}, cache, runner).version, std::nullopt);
    EXPECT_EQ(probe_tool_version({"\\opt\\b", 1, 0}, cache, runner).version, std::nullopt);
    EXPECT_EQ(runner.runs, 2);

    // No program: nothing runs.
    auto missing = probe_tool_version({std::nullopt, 4, 7}, cache, runner);
    ToolEntry expected;
    expected.tool = 4;
    expected.value = 7;
    // Compares the whole entry: apart from the two numbers passed in, it must equal a default one.
    EXPECT_EQ(missing, expected);
    EXPECT_EQ(runner.runs, 2);
}

TEST(ToolVersionProbe, ARealProgramThatPrintsOnlyToStandardError) {
    ToolVersionCache cache;
    platform::SpawnCommandRunner runner;
    // /bin/sh with "--version" is not portable; a script file is.
    const auto dir = std::filesystem::temp_directory_path() / ("probe-" + std::to_string(::getpid()));
    // The process id in the name keeps test runs at the same time out of each other's folder.
    std::filesystem::create_directories(dir);
    const auto script = dir / "tool";
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        // The script prints its first argument, so the expected text also proves that --version
        // was passed.
        std::fputs("#!/bin/sh\necho \"tool $1 9.1\" >&2\n", f);
        // Closing writes out the buffered text, and Linux refuses to execute a file that is still
        // open for writing.
        std::fclose(f);
    }
    // A file made by fopen has no execute permission, so the script could not be started without
    // this.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    EXPECT_EQ(probe_tool_version({script, 0, 0}, cache, runner).version, "tool --version 9.1");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orvane::shell
