// The log filter the logging set-up takes: the default, or ORVANE_LOG in
// the developer sandbox. Pure; any thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::commands {

using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// Warnings from everything, information from the app and the libraries
// that report what they do.
inline constexpr std::string_view kDefaultLogFilter =
    "warn,orvane_app_lib=info,orvane_db=info,orvane_ai=info,orvane_import=info,orvane_nlp=info,orvane_domain=info";

// ORVANE_LOG in the developer sandbox when it parses, else the default.
std::string log_filter_text(bool sandbox, const EnvironmentLookup& env);

}  // namespace orvane::commands
