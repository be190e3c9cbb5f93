// The vault's long steps (opening, migrating, restoring) on the dock: a step
// shows there only once it has run 600 ms, so short steps never flash it,
// and the bar goes when the step ends. Fed with every vault status, from
// the thread doing the vault step; the delayed look runs on a thread of its
// own, ended and joined with this object.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#include "orvane/boot/boot_records.hpp"
#include "orvane/platform/launcher_progress.hpp"
#include "orvane/shell/start/unlock_services.hpp"

namespace orvane::shell {

inline constexpr std::chrono::milliseconds kDockProgressDelay{600};

class TaskbarProgress {
public:
    // The progress record now and how long ago its step began; none when
    // no step runs.
    using ReadProgress =
        std::function<std::optional<std::pair<boot::VaultProgress, std::chrono::steady_clock::duration>>()>;
    // How the delayed look runs; by default a thread of this object's own.
    using StartLook = std::function<bool(std::function<void()>)>;

    TaskbarProgress(platform::LauncherProgress& launcher, ReadProgress read, StartLook start = {},
                    std::function<bool(std::chrono::milliseconds)> sleep = {});

    // A vault status carrying `progress` (none once the step is over).
    void follow(const std::optional<boot::VaultProgress>& progress);

private:
    void show(const boot::VaultProgress& progress);

    platform::LauncherProgress& launcher_;
    ReadProgress read_;
    StartLook start_;
    std::function<bool(std::chrono::milliseconds)> sleep_;
    std::atomic<bool> shown_{false};
    std::atomic<bool> looking_{false};
    OwnedThreads threads_;
};

}  // namespace orvane::shell
