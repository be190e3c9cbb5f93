/*
 * Wakes the sync engine while it is listening. A failed send clears the flag, so later calls
 * return early until it is set again. Without an account hook, an account change becomes a plain
 * wake.
 */
#include "orvane/commands/sync_hub.hpp"

namespace orvane::commands {

void wake_sync_engine(const OnceCell<SyncHub>& cell) {
    const SyncHub* hub = cell.get();
    if (!hub || !hub->listening || !hub->listening->load()) return;
    if (!hub->send || !hub->send()) hub->listening->store(false);
}

void wake_sync_engine_for_account(const OnceCell<SyncHub>& cell, bool signed_in) {
    const SyncHub* hub = cell.get();
    if (!hub || !hub->account_changed) return wake_sync_engine(cell);
    if (!hub->listening || !hub->listening->load()) return;
    if (!hub->account_changed(signed_in)) hub->listening->store(false);
}

}  // namespace orvane::commands
