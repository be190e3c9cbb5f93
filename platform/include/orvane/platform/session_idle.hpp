// How long the user has left the whole desktop session alone: the login
// manager's idle hint for this session (set by desktops that report it).
// Asked from the idle watchdog's thread; each answer is read afresh.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "orvane/base/result.hpp"

namespace orvane::platform {

class SessionIdleSource {
public:
    virtual ~SessionIdleSource() = default;
    // When the session went idle; none while it is in use. The error text
    // says why the session cannot tell (no login manager, no session).
    virtual base::Result<std::optional<std::chrono::system_clock::time_point>, std::string> idle_since() = 0;
};

// logind's IdleHint and IdleSinceHint over the system bus: of the session
// `session_id` ($XDG_SESSION_ID) when given, else of the one logind finds
// for this process. `peer_address`, when set, is a direct D-Bus peer that
// stands in for the system bus.
std::unique_ptr<SessionIdleSource> make_logind_idle_source(std::optional<std::string> session_id,
                                                           std::string peer_address = {});

}  // namespace orvane::platform
