// Runs a body's coroutine on the runtime and blocks the calling worker until
// it answers: only for bodies that really wait (a model's network answer),
// so that wait holds no runtime thread. Never call it from a runtime thread.
#pragma once

#include <string>

#include "orvane/ipc/failure.hpp"
#include "orvane/ipc/runtime.hpp"

namespace orvane::commands {

ipc::Outcome<std::string> wait_on_runtime(ipc::Runtime& runtime, ipc::asio::awaitable<ipc::Outcome<std::string>> work);

}  // namespace orvane::commands
