// The vault's protector for the command-line tools: the key file named by
// ORVANE_PROTECTOR_KEY_FILE alone when it is set (so tests leave the user's
// keyring alone), else this user's data protection; none when that cannot
// be opened.
#pragma once

#include <memory>

#include "orvane/vault/protector.hpp"

namespace orvane::shell {

std::unique_ptr<::orvane::vault::Protector> tool_device_protector();

}  // namespace orvane::shell
