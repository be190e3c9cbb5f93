/*
 * Sets up the program's logger and the file behind it. Records pass the router's filter into one
 * sink, which runs each through log_file_line before it goes to stderr or the file, so both
 * receive the same scrubbed text.
 */
#include "orvane/shell/log/program_log.hpp"

#include <cstdio>

#include "orvane/base/log_filter.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/shell/log/log_scrub.hpp"

namespace orvane::shell {

// Trailing newlines are cut and one is added, so the result ends in exactly one; newlines inside
// the record stay.
std::string log_file_line(std::string_view formatted, const std::optional<std::string>& home) {
    while (!formatted.empty() && formatted.back() == '\n') formatted.remove_suffix(1);
    std::string line = scrub_log_line(base::to_valid_utf8(formatted), home);
    line += '\n';
    return line;
}

ProgramLog make_program_log(ProgramLogOptions options) {
    const auto directives = commands::log_filter_text(options.sandbox, options.env);
    auto filter = base::LogFilter::parse(directives);
    // Text that does not parse gives way to the default filter, and if that fails too, to
    // everything at level warn.
    if (!filter) filter = base::LogFilter::parse(commands::kDefaultLogFilter);
    ProgramLog out;
    out.router = std::make_shared<base::LogRouter>(filter ? *filter : base::LogFilter::everything(base::LogLevel::warn),
                                                   options.clock);
    out.file = std::make_shared<LogFile>();
    out.router->add_sink(std::make_shared<base::LogLineSink>(
        [home = std::move(options.home), file = out.file, echo = options.echo_to_stderr](std::string_view raw) {
            const std::string line = log_file_line(raw, home);
            if (echo) std::fwrite(line.data(), 1, line.size(), stderr);
            file->append(line);
        }));
    out.logger = base::Logger(out.router, "orvane_app_lib");
    return out;
}

}  // namespace orvane::shell
