/*
 * Waits on the signal until flushed is set or kQuitFlushWait has passed; a flush seen right at the
 * deadline still counts.
 */
#include "orvane/shell/quit.hpp"

namespace orvane::shell {

bool wait_for_page_flush(QuitSignal& signal, WaitClock& clock) {
    std::unique_lock lock(signal.mutex);
    const auto deadline = clock.now() + kQuitFlushWait;
    for (;;) {
        if (signal.flushed) return true;
        if (clock.now() >= deadline) return false;
        clock.wait_until(lock, signal.changed, deadline);
    }
}

}  // namespace orvane::shell
