// What the desktop session tells the program: that the session locked
// (logind's Lock signal for this session, its LockedHint turning true, or
// the screen saver's ActiveChanged, whichever come: one lock however many),
// and whether do-not-disturb is on (GNOME's show-banners setting). Each source is subscribed from one watcher thread; the
// callbacks run on the thread that runs `run_loop`.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "orvane/base/result.hpp"

namespace orvane::platform {

class SessionLockSource {
public:
    virtual ~SessionLockSource() = default;
    // One attempt; the error text tells why it failed.
    virtual base::Result<void, std::string> subscribe(std::function<void()> on_lock) = 0;
    // Delivers the signals until `stop`.
    virtual void run_loop() = 0;
    // Ends a running (or the next) `run_loop`; any thread.
    virtual void stop() = 0;
};

class FocusSource {
public:
    virtual ~FocusSource() = default;
    enum class Outcome { watching, not_supported };
    // One attempt: subscribes and calls `on_change` once with the state
    // now, then on every change.
    virtual base::Result<Outcome, std::string> follow(std::function<void(bool active)> on_change) = 0;
};

// Over the system and session buses through GDBus, on a main context of
// its own.
std::unique_ptr<SessionLockSource> make_dbus_session_lock_source();
// GNOME's notification setting through GSettings, its changes heard on a
// thread of the source's own; not supported when the schema is not
// installed.
std::unique_ptr<FocusSource> make_gsettings_focus_source();

}  // namespace orvane::platform
