#include "orvane/shell/log/program_log.hpp"

#include <unistd.h>

#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "orvane/testing/manual_clock.hpp"
#include "orvane/testing/temp_folder.hpp"

#include "orvane/base/clock.hpp"

namespace orvane::shell {
namespace {

namespace fs = std::filesystem;

struct LogFolder : ::orvane::testing::TempFolder {
    LogFolder() : ::orvane::testing::TempFolder("orvane-plog") {}
    std::string read() const { return ::orvane::testing::read_text(path() / "orvane.log"); }
};

commands::EnvironmentLookup env_of(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
        auto it = vars.find(std::string(name));
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

// 2024-01-10T12:00:00.25Z
const base::ManualClock kClock{std::chrono::system_clock::time_point(std::chrono::milliseconds(1704888000250))};

std::string logged(ProgramLogOptions options, const std::function<void(const base::Logger&)>& body) {
    LogFolder f;
    options.clock = &kClock;
    auto log = make_program_log(std::move(options));
    log.file->set_folder(f.path());
    body(log.logger);
    return f.read();
}

TEST(ProgramLog, EventLinesHaveTheFixedLayoutWithOneLineFeed) {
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
    for (const auto& c : cases) {
        auto text = logged({.sandbox = c.sandbox, .env = env_of(c.env)}, [&](const base::Logger& log) {
            log.with_target(c.target).log(c.level, "probe");
        });
        EXPECT_EQ(!text.empty(), c.written) << c.name;
    }
}

TEST(ProgramLog, InvalidBytesAreRepairedAndTrailingLineFeedsNotDoubled) {
    EXPECT_EQ(log_file_line("a \xFF b\n", std::nullopt), "a \xEF\xBF\xBD b\n");
    EXPECT_EQ(log_file_line("a\n\n", std::nullopt), "a\n");
    EXPECT_EQ(log_file_line("x /home/ada/file", std::string("/home/ada")), "x ~/file\n");
}

}  // namespace
}  // namespace orvane::shell
