// The operating-system record the page reads, from get_os_info and inside
// the start-up snapshot: one writer so that both say the same. Any thread.
#pragma once

#include <string>

#include "orvane/commands/context.hpp"

namespace orvane::commands {

// The record as JSON text.
std::string write_os_info(const BuildInfo& build);

}  // namespace orvane::commands
