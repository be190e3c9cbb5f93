#include <gtest/gtest.h>

#include <map>

#include "orvane/commands/process_values.hpp"

namespace orvane::commands {
namespace {

EnvironmentLookup env_of(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
        auto it = vars.find(std::string(name));
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(LogHomeFolder, ProfileThenHomeWithTrailingSeparatorsCut) {
    const struct {
        std::map<std::string, std::string> env;
        std::optional<std::string> home;
    } cases[] = {
        {{{"USERPROFILE", "C:\\"}}, std::nullopt},
        {{{"USERPROFILE", "C:\\Users\\ana\\"}}, "C:\\Users\\ana"},
        {{{"HOME", "/home/ana/"}}, "/home/ana"},
        {{{"USERPROFILE", "C:\\Users\\ana"}, {"HOME", "/home/ana"}}, "C:\\Users\\ana"},
        // A profile that is no valid text gives way to HOME.
        {{{"USERPROFILE", "C:\\\xff"}, {"HOME", "/home/bo//"}}, "/home/bo"},
        {{{"HOME", "/ab/"}}, std::nullopt},
        {{{"HOME", "/abc"}}, "/abc"},
        {{{"HOME", "///"}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(find_log_home_folder(env_of(c.env)), c.home) << c.env.size();
}

TEST(LogFilter, SandboxTakesAParsingOrvaneLogOnly) {
    const std::string fallback(kDefaultLogFilter);
    EXPECT_EQ(log_filter_text(false, env_of({{"ORVANE_LOG", "debug"}})), fallback);
    EXPECT_EQ(log_filter_text(true, env_of({{"ORVANE_LOG", "debug"}})), "debug");
    EXPECT_EQ(log_filter_text(true, env_of({{"ORVANE_LOG", "orvane_db=nonsense=x"}})), fallback);
    EXPECT_EQ(log_filter_text(true, env_of({})), fallback);
}

}  // namespace
}  // namespace orvane::commands
