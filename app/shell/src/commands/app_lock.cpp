/*
 * Builds the lock service over a host made from the context and the vault session, using a
 * built-in verifier when the caller brings none.
 */
#include "orvane/shell/commands/app_lock.hpp"

namespace orvane::shell {

AppLock::AppLock(commands::Context& ctx, boot::VaultSession& session, AppLockParts parts) : host_(ctx, session) {
    lock::LockServiceOptions o;
    o.host = &host_;
    o.verifier = parts.verifier ? parts.verifier : &no_verifier_;
    o.clock = parts.clock;
    o.sleep = std::move(parts.sleep);
    o.log = std::move(parts.log);
    service_ = std::make_unique<lock::LockService>(std::move(o));
}

}  // namespace orvane::shell
