// How a command answers: a JSON value, or the failure the page's call is
// rejected with, which ipc::Reply writes as text at the edge. Plain values;
// any thread.
#pragma once

#include <string>

#include "orvane/ipc/failure.hpp"

namespace orvane::shell {

// value: JSON text of the answer.
using Reply = ipc::Outcome<std::string>;

inline Reply reject(ipc::Failure failure) { return std::unexpected(std::move(failure)); }

// {"code":"NOT_AVAILABLE","args":{"command":...}}: the command's body is
// not part of this build yet.
ipc::Failure not_available_error(std::string_view command);

}  // namespace orvane::shell
