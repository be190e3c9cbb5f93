/*
 * Picks the log filter text: the environment's value counts only in a sandbox and only if it
 * parses, else the default stands.
 */
#include "orvane/commands/process_values.hpp"

#include "orvane/base/log_filter.hpp"

namespace orvane::commands {

std::string log_filter_text(bool sandbox, const EnvironmentLookup& env) {
    if (sandbox) {
        if (auto wanted = env("ORVANE_LOG"); wanted && base::LogFilter::parse(*wanted)) return *wanted;
    }
    return std::string(kDefaultLogFilter);
}

}  // namespace orvane::commands
