/*
 * Holds a quitting thread until the page reports its flush or a fixed wait runs out, and stamps
 * the app as in use once an opening record exists.
 */
#include "orvane/shell/windows/quit.hpp"

#include "orvane/commands/tasks/app_in_use.hpp"
#include "orvane/shell/commands/state_task_context.hpp"

namespace orvane::shell {

bool wait_for_page_flush(QuitSignal& signal, WaitClock& clock) {
    std::unique_lock lock(signal.mutex);
    const auto deadline = clock.now() + kQuitFlushWait;
    for (;;) {
        // The flag is read before the clock, so a flush noticed late still counts.
        if (signal.flushed) return true;
        if (clock.now() >= deadline) return false;
        clock.wait_until(lock, signal.changed, deadline);
    }
}

void note_app_in_use(AppState& state) {
    if (!state.context().app_open_record.has_value()) return;
    commands::tasks::record_app_in_use(state.task_context());
}

}  // namespace orvane::shell
