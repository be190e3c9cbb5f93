// What the kit bodies share: the services of the context, and the app lock's
// answers where the shell gave no override. Internal; any thread.
#pragma once

#include <optional>
#include <string_view>

#include "orvane/commands/kit/kit_commands.hpp"
#include "orvane/lock/lock_service.hpp"

namespace orvane::commands::kit_detail {

inline lock::LockService* lock_of(const Context& ctx) {
    auto* cell = ctx.lock_service.get();
    return cell ? *cell : nullptr;
}

inline bool lock_screen_up(const Context& ctx, const KitServices& s) {
    if (s.lock_screen_up) return s.lock_screen_up();
    auto* lock = lock_of(ctx);
    return lock && lock->is_locked();
}

inline bool app_lock_on(const Context& ctx, const KitServices& s) {
    if (s.app_lock_on) return s.app_lock_on();
    auto* lock = lock_of(ctx);
    return lock && lock->record().enabled();
}

// Success when nothing can prove the user (no app lock in this run).
inline ipc::Outcome<void> prove_user(const Context& ctx, const KitServices& s, std::string_view reason,
                                     const std::optional<base::SecretString>& passcode) {
    if (s.prove_user) return s.prove_user(reason, passcode);
    if (auto* lock = lock_of(ctx))
        return lock->prove_user(reason, passcode ? std::optional(passcode->clone()) : std::nullopt);
    return {};
}

}  // namespace orvane::commands::kit_detail
