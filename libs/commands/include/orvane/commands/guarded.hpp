// The shape the blocking halves of guarded commands share: the locked test
// first, then the body, then the lock policy saved; and the check of an
// agent connection id before a key is shown. Secrets the caller hands over
// are wiped on every path. Blocking; call from a command's blocking body.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "orvane/commands/context.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/ipc/invoke_error.hpp"

namespace orvane::commands {

inline constexpr std::size_t kMaxConnectionIdBytes = 64;

// None for 1 to 64 bytes of a-z, 0-9, "_" and "-"; else the refusal text.
std::optional<std::string> check_connection_id(std::string_view id);

// ORVANE_LOCKED while the context is locked; otherwise the body's answer,
// and `persist` (the lock policy's save) runs after the body whatever it
// answered. `owned` is released (and so wiped) before the answer returns.
template <class Owned, class Body, class Persist>
auto run_lock_guarded(const Context& ctx, Owned owned, Body&& body, Persist&& persist)
    -> decltype(body(ctx, std::move(owned))) {
    if (ctx.locked()) {
        [[maybe_unused]] Owned released = std::move(owned);
        return std::unexpected(std::string(ipc::bare::orvane_locked));
    }
    auto answer = body(ctx, std::move(owned));
    persist(ctx);
    return answer;
}

}  // namespace orvane::commands
