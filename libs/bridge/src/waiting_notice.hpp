// The desktop notification that an agent's request waits for the user's OK,
// for when nobody is looking at the main window. Blocking (it may ask the
// window and read the client's name); any thread.
#pragma once

#include <string_view>

#include "orvane/base/log.hpp"
#include "orvane/commands/context.hpp"

namespace orvane::bridge::detail {

void notify_request_waiting(const commands::Context& ctx, std::string_view client_id, const base::Logger& log);

}  // namespace orvane::bridge::detail
