// Where agent requests get the vault's export identities: the same ones the
// user's encrypted export seals to and the user's .orvane import opens with.
// Asked only by the operations that need them, for the one call; any thread.
#pragma once

#include <vector>

#include "orvane/base/secret.hpp"

namespace orvane::bridge {

class ExportKeys {
public:
    virtual ~ExportKeys() = default;
    // The current export identity first, then those of earlier keys; empty
    // while no vault is open.
    virtual std::vector<base::SecretBuffer> identities() const = 0;
};

}  // namespace orvane::bridge
