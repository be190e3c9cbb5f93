// The page's key rotation: the typed confirmation word, the refusal while
// sync is or was set up, the user's proof, the minimum interval between
// rotations, then the hand-over to the account key rotation, which answers
// the new kit. The checks change nothing, so a refused request leaves the
// vault, the kit and the protectors as they were. Blocking; any thread;
// no session lock is held while the user proves who they are.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "orvane/db/database.hpp"
#include "orvane/ipc/failure.hpp"
#include "orvane/lock/kit/recovery_kit.hpp"
#include "orvane/vault/protector.hpp"
#include "orvane/vault/retired_keys.hpp"

namespace orvane::lock {

namespace keys_code {
inline constexpr std::string_view not_confirmed = "KEYS_NOT_CONFIRMED";
inline constexpr std::string_view just_rotated = "KEYS_JUST_ROTATED";
inline constexpr std::string_view not_saved = "KEYS_NOT_SAVED";
}  // namespace keys_code

inline constexpr std::int64_t kMinSecondsBetweenRotations = 600;

struct RotationOptions {
    vault::Protector* bootstrap = nullptr;  // this computer's DPAPI-like protector
    vault::Protector* hardware = nullptr;   // the TPM; none in the developer sandbox
    std::string_view hardware_provider = "Microsoft Platform Crypto Provider";
    vault::Instant now;
    // Deletes the platform keys of replaced protectors; does nothing in the sandbox.
    vault::KeyDeleter deleter;
    std::int64_t min_interval_seconds = kMinSecondsBetweenRotations;
};

// The account key rotation of the sync engine: replaces the ARK, every
// protector and the kit under the session's upkeep lock, and shows the new
// kit through the RecoveryKit.
class AccountKeyRotation {
public:
    virtual ~AccountKeyRotation() = default;
    virtual ipc::Outcome<NewKit> rotate_account_keys(RecoveryKit& kit, const RotationOptions& options) = 0;
};

struct RotateRequest {
    std::string_view confirm;
    const i18n::MessageFormatter* messages = nullptr;  // required
    std::string message_locale = "en";
    std::optional<db::Database> database;
    Prove prove;
    RotationOptions options;
};

// `rotation` may be none (no sync engine in this build): every check still
// runs first, then the answer is KEYS_NOT_SAVED.
ipc::Outcome<NewKit> run_rotate_keys(RecoveryKit& kit, AccountKeyRotation* rotation, const RotateRequest& request);

}  // namespace orvane::lock
