#include "orvane/commands/process_values.hpp"

#include "orvane/base/log_filter.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::commands {

std::optional<std::string> find_log_home_folder(const EnvironmentLookup& env) {
    auto read = [&](std::string_view name) -> std::optional<std::string> {
        auto value = env(name);
        if (!value || !base::is_valid_utf8(*value)) return std::nullopt;
        return value;
    };
    auto home = read("USERPROFILE");
    if (!home) home = read("HOME");
    if (!home) return std::nullopt;
    auto end = home->find_last_not_of("\\/");
    home->resize(end == std::string::npos ? 0 : end + 1);
    if (home->size() <= 3) return std::nullopt;
    return home;
}

std::string log_filter_text(bool sandbox, const EnvironmentLookup& env) {
    if (sandbox) {
        if (auto wanted = env("ORVANE_LOG"); wanted && base::LogFilter::parse(*wanted)) return *wanted;
    }
    return std::string(kDefaultLogFilter);
}

}  // namespace orvane::commands
