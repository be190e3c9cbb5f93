// LogFilter: which targets log at which level, read from directive text such
// as "warn,orvane_db=debug,orvane_app_lib::update=trace". Immutable once
// built; any thread may query it.
//
// Directives are separated by commas (blanks around them are ignored):
//   LEVEL           every target, unless a more specific directive names it
//   TARGET          that target and everything under it, at every level
//   TARGET=LEVEL    that target and everything under it (TARGET::...)
// LEVEL is trace, debug, info, warn, error or off (any case). The longest
// matching target wins; a target no directive covers is off. A directive
// with a span part (TARGET[span]=LEVEL) parses but matches no event, since
// this logger has no spans.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/log_level.hpp"
#include "orvane/base/result.hpp"

namespace orvane::base {

class LogFilter {
public:
    // Everything off.
    LogFilter() = default;

    // Fails with invalid_argument naming the first directive it cannot read.
    static Result<LogFilter, Error> parse(std::string_view directives);
    // Every target up to `max` (trace: everything).
    static LogFilter everything(LogLevel max = LogLevel::trace);

    bool enabled(std::string_view target, LogLevel level) const;
    // The most verbose level the filter lets through for `target`, none when off.
    std::optional<LogLevel> level_for(std::string_view target) const;

private:
    struct Directive {
        std::string target;              // empty: every target
        std::optional<LogLevel> level;   // none: off
        bool never_matches = false;      // span directives
    };
    std::vector<Directive> directives_;  // longest target first
};

}  // namespace orvane::base
