// What starts once the vault is open and the database installed, in a
// fixed order: the settings upgrade, the interface language, the reminder
// worker and the delivery of due notifications, the focus and lock
// watchers, the capture shortcut and the device keys. Each step logs its own failure and
// the sequence always runs to its end. The threads it starts are its own:
// `shutdown` ends and joins them before the objects they use go away.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "orvane/base/clock.hpp"
#include "orvane/base/log.hpp"
#include "orvane/base/threads.hpp"
#include "orvane/commands/tasks/reminder_pass.hpp"
#include "orvane/platform/desktop_watch.hpp"
#include "orvane/platform/notifier.hpp"
#include "orvane/shell/commands/app_state.hpp"
#include "orvane/shell/windows/quit.hpp"
#include "orvane/shell/reminders/reminder_desk.hpp"
#include "orvane/shell/reminders/reminder_worker.hpp"
#include "orvane/shell/windows/shell_port.hpp"
#include "orvane/shell/reminders/toast_schedule.hpp"
#include "orvane/shell/start/watchers.hpp"

namespace orvane::shell {

inline constexpr std::string_view kDefaultCaptureShortcut = "CommandOrControl+Shift+Space";

// Named threads that end when told to and are joined at the end.
using OwnedThreads = base::Threads;

struct UnlockServiceParts {
    ShellPort* port = nullptr;
    const base::Clock* clock = nullptr;
    WaitClock* wait_clock = nullptr;
    base::Logger log;
    platform::Notifier* notifier = nullptr;
    // Made when first needed; none leaves that watcher out.
    std::function<std::unique_ptr<platform::SessionLockSource>()> session_lock;
    std::function<std::unique_ptr<platform::FocusSource>()> focus;
    std::function<std::unique_ptr<platform::SessionIdleSource>()> session_idle;
    // The schedule of this data folder (a file there by default).
    std::function<std::unique_ptr<ToastSchedule>(const std::filesystem::path& data_folder)> schedule;
    std::chrono::milliseconds delivery_tick{1000};
    // The device-key upkeep, run once on the vault-tpm thread outside the
    // developer sandbox; bounded, so the quit waits for it.
    std::function<void()> device_keys;
};

class AfterUnlockServices {
public:
    explicit AfterUnlockServices(UnlockServiceParts parts);
    ~AfterUnlockServices();

    // The sequence; runs once per process (later calls do nothing).
    void start(AppState& state);
    void shutdown();

    ToastSchedule* schedule() { return schedule_.get(); }
    // The erase: every notice this program has on the desktop taken back,
    // the reminders', the test reminders' and the last one of its own.
    base::Result<void, std::string> withdraw_all_notices();

    // One pass now, on the calling thread (the worker's refresh).
    void run_reminder_pass(AppState& state);

private:
    void start_reminders(AppState& state);
    // The user's pick on a notice this run showed: its link opened, or the
    // notice queued again after the snooze chosen.
    void act_on_notice(AppState& state, std::uint32_t id, const std::string& key);
    // The settings' test reminder, shown now in the form of a reminder.
    std::optional<std::string> show_test_reminder(AppState& state);

    UnlockServiceParts parts_;
    std::atomic<bool> started_{false};
    std::atomic<bool> lock_watching_{false};
    OwnedThreads threads_;
    std::unique_ptr<platform::SessionLockSource> session_lock_;
    std::unique_ptr<platform::FocusSource> focus_;
    std::unique_ptr<platform::SessionIdleSource> session_idle_;
    std::unique_ptr<ToastSchedule> schedule_;
    std::unique_ptr<ScheduleReminderDesk> desk_;
    std::unique_ptr<ReminderWorker> worker_;
    std::mutex shown_mutex_;
    // The notices shown in this run by the server's id, the latest few.
    std::map<std::uint32_t, ScheduledToast> shown_;
};

}  // namespace orvane::shell
