#include "orvane/shell/commands/invoke.hpp"

#include "orvane/ipc/invoke_error.hpp"

namespace orvane::shell {

std::string not_available_error(std::string_view command) {
    return ipc::invoke_error_into_string(ipc::InvokeError("NOT_AVAILABLE").with_arg("command", command));
}

}  // namespace orvane::shell
