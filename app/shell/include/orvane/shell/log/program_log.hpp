// The program's logging: the filter (the default directives, or ORVANE_LOG
// in the developer sandbox when it parses), and the one sink that formats
// each event, repairs and scrubs it and appends it to the log file in a
// single write. Made once by the program's start; any thread may log.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "orvane/base/log.hpp"
#include "orvane/commands/process_values.hpp"
#include "orvane/shell/log/log_file.hpp"

namespace orvane::shell {

struct ProgramLog {
    std::shared_ptr<base::LogRouter> router;
    std::shared_ptr<LogFile> file;
    base::Logger logger;  // target orvane_app_lib
};

struct ProgramLogOptions {
    bool sandbox = false;
    commands::EnvironmentLookup env;
    std::optional<std::string> home;  // scrubbed from every line
    bool echo_to_stderr = false;      // a copy of each line, for a terminal
    const base::Clock* clock = nullptr;
};

// The line a formatted event becomes in the file: valid UTF-8, no user's
// folder, one line feed at its end.
std::string log_file_line(std::string_view formatted, const std::optional<std::string>& home);

ProgramLog make_program_log(ProgramLogOptions options);

}  // namespace orvane::shell
