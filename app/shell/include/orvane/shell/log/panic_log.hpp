// What a fault that ends the process leaves in the program's log: one line
// with where it happened, on which thread and how long its message was (the
// message itself is never written), from the fault hook of
// base::fatal_fault and the handler of an exception nothing caught.
// Installed once by the program's start; the hooks run on the faulting thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/shell/log/log_file.hpp"

namespace orvane::shell {

// "<time> ERROR panic at <file>:<line> on thread <name> (message withheld, <n> bytes)" and a line feed.
std::string panic_line(std::chrono::system_clock::time_point at, std::string_view file, std::uint32_t line,
                       std::string_view thread, std::size_t message_bytes);

// From now on a fault or an uncaught exception writes its line to `file`
// (scrubbed of `home`) and nothing to standard error, then aborts.
void install_panic_log(std::shared_ptr<LogFile> file, std::optional<std::string> home);

}  // namespace orvane::shell
