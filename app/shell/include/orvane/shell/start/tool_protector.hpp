// The vault's protector for the command-line tools: the key file named by
// ORVANE_PROTECTOR_KEY_FILE alone when it is set (so tests leave the user's
// keyring alone), else this user's data protection; none when that cannot
// be opened. Also this computer's hardware protector, for the program and
// the tools alike. Any thread.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "orvane/vault/protector.hpp"

namespace orvane::shell {

std::unique_ptr<::orvane::vault::Protector> tool_device_protector();
// The folder of that protector's key file when it is refused as open to others.
std::optional<std::filesystem::path> tool_refused_key_folder();
// The TPM over this system's key storage, which on Linux has no platform
// crypto provider: it answers that it is not available.
std::unique_ptr<::orvane::vault::Protector> hardware_protector();

}  // namespace orvane::shell
