/*
 * Stores each vault progress report, emits it as an event and holds the taskbar back until the
 * series has lasted for the delay. A report the session does not accept goes no further.
 */
#include "orvane/commands/vault_progress.hpp"

#include <thread>

namespace orvane::commands {

void report_vault_progress(boot::VaultSession& session, const boot::VaultProgress& report,
                           const VaultProgressOutlets& out) {
    // Read before storing, since an empty record here is what marks the first report of a series.
    const auto before = session.current_progress();
    if (!session.store_progress(report)) return;
    if (out.emit_all) out.emit_all("vault-progress", boot::serialize_vault_progress(report));
    if (!before) {
        // One delayed look per series: a new one starts only after the
        // session has cleared its record.
        if (!out.start_thread) return;
        auto show = out.show_on_taskbar;
        auto sleep = out.sleep ? out.sleep : [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); };
        // The session is held by reference and must outlive this thread; the two functions are
        // copies.
        out.start_thread([&session, show, sleep] {
            sleep(kTaskbarProgressDelay);
            if (auto current = session.current_progress(); current && show) show(current->first);
        });
        return;
    }
    if (before->second >= kTaskbarProgressDelay && out.show_on_taskbar) out.show_on_taskbar(report);
}

}  // namespace orvane::commands
