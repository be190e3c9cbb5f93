/*
 * Builds the coded failure for an unavailable command, with the command's name attached as an
 * argument.
 */
#include "orvane/shell/commands/invoke.hpp"

#include "orvane/ipc/error_codes.hpp"

namespace orvane::shell {

ipc::Failure not_available_error(std::string_view command) {
    return ipc::Failure::coded(ipc::InvokeError(ipc::code::not_available).with_arg("command", command));
}

}  // namespace orvane::shell
