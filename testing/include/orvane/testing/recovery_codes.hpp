// A fresh random recovery code, for tests that need one the user would be shown.
#pragma once

#include "orvane/vault/crypto.hpp"
#include "orvane/vault/recovery_code.hpp"

namespace orvane::testing {

inline vault::RecoveryCode random_recovery_code() { return vault::RecoveryCode{vault::random_secret_16().value()}; }

}  // namespace orvane::testing
