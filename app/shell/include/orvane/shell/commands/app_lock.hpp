// The program's one app lock: the lock library's service over the command
// context of this installation and the vault session, set into the context
// so the lock and kit commands, the command gate, the task views and the
// watchers all ask the same lock. Built once per state; any thread.
#pragma once

#include <memory>

#include "orvane/base/log.hpp"
#include "orvane/boot/vault_session.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/commands/lock/lock_commands.hpp"
#include "orvane/lock/app_lock/hello.hpp"
#include "orvane/lock/lock_service.hpp"

namespace orvane::shell {

struct AppLockParts {
    // The desktop's user check; none: this computer has none.
    lock::UserConsentVerifier* verifier = nullptr;
    const lock::LockClock* clock = nullptr;  // the system clocks when null
    lock::Sleeper sleep;                     // the thread sleeps when empty
    base::Logger log;                        // target orvane_app_lib::app_lock
};

class AppLock {
public:
    AppLock(commands::Context& ctx, boot::VaultSession& session, AppLockParts parts);
    AppLock(const AppLock&) = delete;
    AppLock& operator=(const AppLock&) = delete;

    lock::LockService& service() { return *service_; }

private:
    lock::NoUserConsentVerifier no_verifier_;
    commands::ContextLockHost host_;
    std::unique_ptr<lock::LockService> service_;
};

}  // namespace orvane::shell
