// GLib's own types that several of our threads may first use at the same
// moment: the session bus's connection (the notifier, the dock's progress,
// the login watch) and libsecret's service (the keyring's stores). GLib can
// deadlock when one thread registers such a type while another initialises
// a class that needs it, so they are registered once, on the main thread,
// before any other thread exists.
#pragma once

namespace orvane::platform {

void register_shared_types();

}  // namespace orvane::platform
