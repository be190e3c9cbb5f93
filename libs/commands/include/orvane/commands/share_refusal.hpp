// The code a share refusal answers with, made from the server's reason.
// Pure; any thread.
#pragma once

#include <string>
#include <string_view>

namespace orvane::commands {

// "SHARE_" and the reason with ASCII a-z raised; nothing else changes.
std::string share_reason_code(std::string_view reason);

}  // namespace orvane::commands
