// Runs one command's coroutine on the runtime and blocks the calling thread
// until it answers: the bridge from a dispatcher worker into the async world.
// Never call it from one of the runtime's own threads.
#pragma once

#include <string>

#include "orvane/ipc/invoke_error.hpp"
#include "orvane/ipc/runtime.hpp"

namespace orvane::commands {

ipc::CommandResult<std::string> wait_for_reply(ipc::Runtime& runtime,
                                               ipc::asio::awaitable<ipc::CommandResult<std::string>> work);

}  // namespace orvane::commands
