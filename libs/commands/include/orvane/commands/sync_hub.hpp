// The sync engine's hub as the after-commit hook sees it: the send of its
// wake channel and the flag that says the engine listens. The hook never
// blocks and takes no lock; any thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "orvane/commands/once_cell.hpp"

namespace orvane::commands {

struct SyncHub {
    // Queues one wake; false once the channel is closed (the engine went).
    std::function<bool()> send;
    std::shared_ptr<std::atomic<bool>> listening = std::make_shared<std::atomic<bool>>(false);
    // The account signed in (true) or out; none: `send` stands in.
    std::function<bool(bool signed_in)> account_changed;
};

// The after-commit hook: one wake while the engine listens; a closed
// channel clears the flag so later commits stop at it.
void wake_sync_engine(const OnceCell<SyncHub>& hub);
// The account's sign-in or sign-out, the same way.
void wake_sync_engine_for_account(const OnceCell<SyncHub>& hub, bool signed_in);

}  // namespace orvane::commands
