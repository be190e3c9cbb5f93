/*
 * Checks that log_filter_text uses ORVANE_LOG only when its first argument is true and the value
 * parses as a filter, and otherwise returns the default.
 */
#include <gtest/gtest.h>

#include <map>

#include "orvane/commands/process_values.hpp"

namespace orvane::commands {
namespace {

// The lookup owns its map, so the tests never touch the real process environment.
EnvironmentLookup env_of(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
        auto it = vars.find(std::string(name));
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(LogFilter, SandboxTakesAParsingOrvaneLogOnly) {
    const std::string fallback(kDefaultLogFilter);
    EXPECT_EQ(log_filter_text(false, env_of({{"ORVANE_LOG", "debug"}})), fallback);
    EXPECT_EQ(log_filter_text(true, env_of({{"ORVANE_LOG", "debug"}})), "debug");
    // The second equals sign makes the filter unparsable.
    EXPECT_EQ(log_filter_text(true, env_of({{"ORVANE_LOG", "orvane_db=nonsense=x"}})), fallback);
    EXPECT_EQ(log_filter_text(true, env_of({})), fallback);
}

}  // namespace
}  // namespace orvane::commands
