// Engaging the app lock and unlocking it through the desktop's own user
// check. `AppLockEngager` is what the watchers and the lock-now command
// call; the shell's own form works on AppState's lock fields (the lock
// library's policy and passcode state stay with that library). Any thread;
// engaging is one atomic exchange, so concurrent locks engage once.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "orvane/base/log.hpp"
#include "orvane/base/result.hpp"
#include "orvane/shell/app_state.hpp"
#include "orvane/shell/shell_port.hpp"

namespace orvane::shell {

class AppLockEngager {
public:
    virtual ~AppLockEngager() = default;
    // True when this call engaged the lock.
    virtual bool enter_app_lock(std::string_view why) = 0;
};

class StateAppLock final : public AppLockEngager {
public:
    // `wipe_secret` drops what the unlocked app keeps (may be empty).
    StateAppLock(AppState& state, ShellPort& port, base::Logger log, std::function<void()> wipe_secret = {});
    bool enter_app_lock(std::string_view why) override;

private:
    AppState& state_;
    ShellPort& port_;
    base::Logger log_;
    std::function<void()> wipe_secret_;
};

// The desktop's check that the person at the keyboard is the user. On this
// desktop none is available; tests script one.
class PlatformVerifier {
public:
    virtual ~PlatformVerifier() = default;
    virtual bool available() = 0;
    // Nothing, or the invoke error text of the refusal (HELLO_CANCELED, ...).
    virtual base::Result<void, std::string> confirm(std::string_view reason_message_id) = 0;
};

class UnavailableVerifier final : public PlatformVerifier {
public:
    bool available() override { return false; }
    base::Result<void, std::string> confirm(std::string_view) override;
};

struct VerifierUnlock {
    bool unlocked = false;    // this call lifted the lock
    bool verifier_available = false;
};

// Lifts an engaged lock once the verifier confirms the user: activity
// stamped, wrong-code count reset, `after_unlock` (the lock library's
// bookkeeping) run while the database is open, app-unlocked to main then
// quick-add. A refusal leaves the lock up and is the answer.
base::Result<VerifierUnlock, std::string> unlock_with_verifier(AppState& state, ShellPort& port,
                                                               PlatformVerifier& verifier, const base::Logger& log,
                                                               const std::function<void()>& after_unlock = {});

}  // namespace orvane::shell
