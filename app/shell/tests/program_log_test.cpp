/*
 * Checks what reaches orvane.log from ordinary log calls and from faults that end the process. For
 * the first, logged() builds a program log on a fixed clock, points its file at a temporary
 * folder, runs the test's calls and returns the text, so filter, layout and scrubbing are tested
 * together. For the second, a forked child installs the panic log and dies, and the parent reads
 * the line it left.
 */
#include "orvane/shell/log/program_log.hpp"
#include "orvane/shell/log/panic_log.hpp"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <map>

#include <gtest/gtest.h>

#include "orvane/testing/manual_clock.hpp"
#include "orvane/testing/temp_folder.hpp"

#include "orvane/base/clock.hpp"
#include "orvane/base/fatal.hpp"
#include "orvane/base/threads.hpp"

namespace orvane::shell {
namespace {

namespace fs = std::filesystem;

struct LogFolder : ::orvane::testing::TempFolder {
    LogFolder() : ::orvane::testing::TempFolder("orvane-plog") {}
    std::string read() const { return ::orvane::testing::read_text(path() / "orvane.log"); }
};

// The lookup owns its map, so it can outlive the argument. A name that is not in the map gives
// nullopt, which is not the same as a variable set to an empty string.
commands::EnvironmentLookup env_of(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
        auto it = vars.find(std::string(name));
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

// 2024-01-10T12:00:00.25Z
const base::ManualClock kClock{std::chrono::system_clock::time_point(std::chrono::milliseconds(1704888000250))};

// The folder is set before body runs, so its lines go to the file, and the text is read while the
// log still lives. options.clock is overwritten, so a time chosen by the caller has no effect.
std::string logged(ProgramLogOptions options, const std::function<void(const base::Logger&)>& body) {
    LogFolder f;
    options.clock = &kClock;
    auto log = make_program_log(std::move(options));
    log.file->set_folder(f.path());
    body(log.logger);
    return f.read();
}

TEST(ProgramLog, EventLinesHaveTheFixedLayoutWithOneLineFeed) {
    // The clock's 250 ms print as .250000. Levels fill five places, hence two spaces before WARN
    // and INFO but one before ERROR. Text values are quoted, numbers and booleans are not, and the
    // home folder becomes ~ inside a field's value too.
    auto text = logged({.env = env_of({}), .home = "/home/ada"}, [](const base::Logger& log) {
        log.with_target("orvane_app_lib::update")
            .warn("update download failed", {{"error", "no file at /home/ada/x"}, {"version", "1.2.0"}});
        log.info("started", {{"count", 3}, {"ok", true}});
    });
    EXPECT_EQ(text,
              "2024-01-10T12:00:00.250000Z  WARN orvane_app_lib::update: update download failed "
              "error=\"no file at ~/x\" version=\"1.2.0\"\n"
              "2024-01-10T12:00:00.250000Z  INFO orvane_app_lib: started count=3 ok=true\n");
}

TEST(ProgramLog, TheDefaultFilterAndTheSandboxOverride) {
    struct Case {
        const char* name;
        bool sandbox;
        std::map<std::string, std::string> env;
        const char* target;
        base::LogLevel level;
        bool written;
    } cases[] = {
        {"app info passes", false, {}, "orvane_app_lib::reminders", base::LogLevel::info, true},
        {"app debug is held back", false, {}, "orvane_app_lib", base::LogLevel::debug, false},
        {"database info passes", false, {}, "orvane_db::pool", base::LogLevel::info, true},
        {"vault info is held back", false, {}, "orvane_vault", base::LogLevel::info, false},
        {"vault warnings pass", false, {}, "orvane_vault", base::LogLevel::warn, true},
        {"i18n info is held back", false, {}, "orvane_i18n", base::LogLevel::info, false},
        {"outside the sandbox ORVANE_LOG changes nothing", false, {{"ORVANE_LOG", "debug"}}, "orvane_app_lib",
         base::LogLevel::debug, false},
        {"in the sandbox ORVANE_LOG is the filter", true, {{"ORVANE_LOG", "debug"}}, "orvane_app_lib",
         base::LogLevel::debug, true},
        {"an unparsable ORVANE_LOG falls back", true, {{"ORVANE_LOG", "=,=nonsense=="}}, "orvane_vault",
         base::LogLevel::info, false},
        {"an unparsable ORVANE_LOG keeps the defaults", true, {{"ORVANE_LOG", "=,=nonsense=="}}, "orvane_db",
         base::LogLevel::info, true},
    };
    // Each case gets its own log and folder, so a line written by one cannot count for the next. A
    // probe that the filter held back shows as empty text.
    for (const auto& c : cases) {
        auto text = logged({.sandbox = c.sandbox, .env = env_of(c.env)}, [&](const base::Logger& log) {
            log.with_target(c.target).log(c.level, "probe");
        });
        EXPECT_EQ(!text.empty(), c.written) << c.name;
    }
}

TEST(ProgramLog, InvalidBytesAreRepairedAndTrailingLineFeedsNotDoubled) {
    // The lone FF byte is not valid UTF-8 and becomes U+FFFD, the bytes EF BF BD. A line ends in
    // exactly one line feed whether it came with none, one or two.
    EXPECT_EQ(log_file_line("a \xFF b\n", std::nullopt), "a \xEF\xBF\xBD b\n");
    EXPECT_EQ(log_file_line("a\n\n", std::nullopt), "a\n");
    EXPECT_EQ(log_file_line("x /home/ada/file", std::string("/home/ada")), "x ~/file\n");
}

// A fault that ends the process leaves one line in the log, never its
// message, and nothing on standard error: through the fault hook and
// through an exception nothing caught.
TEST(PanicLog, AFaultLeavesItsPlaceThreadAndLengthButNotItsMessage) {
    // Forked where it stands, so the child writes into this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    // bytes is the length of the withheld message: "the secret words" has 16, and the exception's
    // text is one longer for its exclamation mark. An uncaught exception does not carry the place
    // it was thrown from, so its case expects unknown:0.
    struct Case {
        std::string name;
        std::function<void()> fault;
        std::string where;
        std::string thread;
        std::size_t bytes;
    } cases[] = {
        {"fault", [] { base::fatal_fault("the secret words"); }, "program_log_test.cpp:", "main", 16},
        {"thread", [] { std::thread([] { base::name_this_thread("recipes"); base::fatal_fault("abc"); }).join(); },
         "program_log_test.cpp:", "recipes", 3},
        // Its kernel name is its creator's: the line must not name that one.
        {"unnamed thread",
         [] {
             std::thread([] {
                 base::name_this_thread("panic");
                 std::thread([] { base::fatal_fault("ab"); }).join();
             }).join();
         },
         "program_log_test.cpp:", "unnamed", 2},
        // Thrown on a thread of its own, past any catch of the test's.
        {"exception",
         [] {
             std::thread([] {
                 base::name_this_thread("importer");
                 throw std::runtime_error("the secret words!");
             }).join();
         },
         "unknown:0", "importer", 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogFolder f;
        // The block runs in the forked child, so the hook it installs does not reach the test
        // process. The pattern ^$ accepts only an empty standard error.
        EXPECT_DEATH(
            {
                auto file = std::make_shared<LogFile>();
                file->set_folder(f.path());
                install_panic_log(file, std::nullopt);
                c.fault();
            },
            "^$");
        // The child wrote to the same path on disk, so the parent finds the line here although the
        // child's LogFile died with it.
        const auto text = f.read();
        EXPECT_NE(text.find(" ERROR panic at "), std::string::npos) << text;
        EXPECT_NE(text.find(c.where), std::string::npos) << text;
        EXPECT_NE(text.find(" on thread " + c.thread + " (message withheld, " + std::to_string(c.bytes) + " bytes)\n"),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.find("secret"), std::string::npos) << text;
        // A second line feed would mean that the fault was reported twice or that its line was
        // broken in two.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
    EXPECT_EQ(panic_line(kClock.now(), "a.cpp", 7, "main", 3),
              "2024-01-10T12:00:00.250000Z ERROR panic at a.cpp:7 on thread main (message withheld, 3 bytes)\n");
}

}  // namespace
}  // namespace orvane::shell
