// Reporting a long vault step (opening, migrating, restoring): every changed
// report goes to the page as vault-progress, and the taskbar shows it only
// once the step has run 600 ms, so short steps never touch it. Runs on the
// thread doing the vault step.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "orvane/boot/vault_session.hpp"

namespace orvane::commands {

inline constexpr std::chrono::milliseconds kTaskbarProgressDelay{600};

struct VaultProgressOutlets {
    std::function<void(std::string_view event, std::string payload)> emit_all;
    std::function<void(const boot::VaultProgress&)> show_on_taskbar;
    // Runs the job on a new thread ("vault-progress"); false when none starts.
    std::function<bool(std::function<void()>)> start_thread;
    std::function<void(std::chrono::milliseconds)> sleep;
};

void report_vault_progress(boot::VaultSession& session, const boot::VaultProgress& report,
                           const VaultProgressOutlets& out);

}  // namespace orvane::commands
