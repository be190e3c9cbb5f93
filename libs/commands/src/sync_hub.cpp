#include "orvane/commands/sync_hub.hpp"

namespace orvane::commands {

void wake_sync_engine(const OnceCell<SyncHub>& cell) {
    const SyncHub* hub = cell.get();
    if (!hub || !hub->listening || !hub->listening->load()) return;
    if (!hub->send || !hub->send()) hub->listening->store(false);
}

}  // namespace orvane::commands
