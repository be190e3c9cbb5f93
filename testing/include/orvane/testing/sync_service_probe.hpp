// The sync service's status center and held link request as the shell's
// tests reach them, to see the engine's handle and to hand in a request
// another computer made. Any thread, as the service itself.
#pragma once

#include "orvane/sync/engine/sync_service.hpp"

namespace orvane::sync {

struct SyncServiceProbe {
    static SyncCenter& center(SyncService& service) { return *service.center_; }
    static link::PendingLinkPrompt& link_prompt(SyncService& service) { return service.prompt_; }
};

}  // namespace orvane::sync
