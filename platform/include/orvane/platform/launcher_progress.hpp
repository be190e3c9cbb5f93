// The progress shown on the program's entry in the dock or task bar. On
// Linux it is the launcher-entry signal that docks follow (Dash to Dock,
// Plasma's task manager, Plank), keyed by the desktop entry's name. Any
// thread; a desktop without such a dock simply shows nothing.
#pragma once

#include <memory>
#include <optional>

namespace orvane::platform {

class LauncherProgress {
public:
    virtual ~LauncherProgress() = default;
    // `fraction` from 0 to 1; none when the share done is not known.
    virtual void show(std::optional<double> fraction) = 0;
    virtual void clear() = 0;
};

std::unique_ptr<LauncherProgress> make_launcher_entry_progress();

}  // namespace orvane::platform
