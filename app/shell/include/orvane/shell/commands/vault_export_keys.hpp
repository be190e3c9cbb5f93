// The agent bridge's export identities, read from the open vault the way
// the user's encrypted export and .orvane import read them: through the
// context's kit services, under the vault session's lock for the call.
#pragma once

#include <memory>

#include "orvane/bridge/export_keys.hpp"
#include "orvane/commands/context.hpp"

namespace orvane::shell {

// `context` outlives the keys; empty answers until a vault is open.
std::unique_ptr<bridge::ExportKeys> vault_export_keys(const commands::Context& context);

}  // namespace orvane::shell
