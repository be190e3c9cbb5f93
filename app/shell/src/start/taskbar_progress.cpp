/*
 * Shows vault progress on the launcher, but only for a step that has lasted at least
 * kDockProgressDelay, so short steps don't make a bar flash up. follow() shows the bar at once for
 * an old step and arranges one delayed look for a young one. That look runs on another thread, so
 * shown_ and looking_ are atomics that settle who clears the bar and who may start a look.
 */
#include "orvane/shell/start/taskbar_progress.hpp"

#include <algorithm>

namespace orvane::shell {

TaskbarProgress::TaskbarProgress(platform::LauncherProgress& launcher, ReadProgress read, StartLook start,
                                 std::function<bool(std::chrono::milliseconds)> sleep)
    : launcher_(launcher), read_(std::move(read)), start_(std::move(start)), sleep_(std::move(sleep)) {
    // The class's own threads serve as defaults when the caller gives no start or sleep function.
    if (!start_) start_ = [this](std::function<void()> body) { return threads_.start("", std::move(body)); };
    if (!sleep_) sleep_ = [this](std::chrono::milliseconds d) { return threads_.sleep(d); };
}

void TaskbarProgress::follow(const std::optional<boot::VaultProgress>& progress) {
    if (!progress) {
        // The exchange lets one caller clear a bar that was shown, and sends nothing to the
        // launcher if none was.
        if (shown_.exchange(false)) launcher_.clear();
        return;
    }
    auto current = read_();
    if (!current) return;
    if (current->second >= kDockProgressDelay) {
        show(current->first);
        return;
    }
    // One delayed look per step; later reports before the mark wait for it.
    if (looking_.exchange(true)) return;
    // What is left until the mark: if the delay were 1000 ms and the step 300 ms old, the look
    // would come after 700 ms.
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(kDockProgressDelay - current->second);
    if (!start_([this, wait] {
            const bool awake = sleep_(wait);
            // Released before the progress is read, so a report that comes in from here on can
            // arrange a new look. Progress is then read afresh, since the step may have moved on
            // or ended during the sleep.
            looking_.store(false);
            if (!awake) return;
            if (auto now = read_()) show(now->first);
        }))
        looking_.store(false);
}

void TaskbarProgress::show(const boot::VaultProgress& progress) {
    // Set before the launcher is called, so that an end reported meanwhile on another thread sees
    // a bar to clear.
    shown_.store(true);
    std::optional<double> fraction;
    // Values above 100 are held at 1.0, and 45 gives 0.45. Without a percentage the launcher gets
    // an empty fraction.
    if (progress.percent) fraction = std::min<int>(*progress.percent, 100) / 100.0;
    launcher_.show(fraction);
    // A step that ended while the bar was being set leaves none behind.
    if (!read_() && shown_.exchange(false)) launcher_.clear();
}

}  // namespace orvane::shell
