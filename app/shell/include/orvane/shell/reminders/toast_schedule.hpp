// The notifications the program has queued for later and those it has
// shown. The desktop keeps no schedule of its own, so the program keeps it:
// a file in the data folder (FileToastSchedule), and the program shows the
// due entries itself (deliver_due_toasts). Each shown one keeps the id the
// notification server gave it, by which it is taken back from the desktop
// (withdraw_delivered). MemoryToastSchedule is the same store without the
// file. One reconciler and
// one deliverer at a time; the stores lock themselves.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/base/result.hpp"
#include "orvane/platform/notifier.hpp"
#include "orvane/shell/reminders/toast_document.hpp"

namespace orvane::shell {

struct ScheduledToast {
    std::string tag;
    std::string id;
    std::string group;
    std::int64_t at_seconds = 0;  // delivery, whole Unix seconds
    bool suppress_popup = false;
    // What is shown when it falls due.
    ToastKind kind = ToastKind::reminder;
    std::string title;
    std::string body;
    std::string launch;
    bool silent = false;

    friend bool operator==(const ScheduledToast&, const ScheduledToast&) = default;
};

struct DeliveredToast {
    std::string tag;
    std::string group;
    // The server's id for what is on the desktop; 0: nothing to take back.
    std::uint32_t notification = 0;
    // The desktop session that id belongs to (Notifier::desktop_session).
    std::string session;
    friend bool operator==(const DeliveredToast&, const DeliveredToast&) = default;
};

// An entry taken for showing, and the notification of its tag that the
// desktop may still show from before (0: none) with its session, which it
// replaces.
struct DueToast {
    ScheduledToast toast;
    std::uint32_t replaces = 0;
    std::string session;
};

using ToastResult = base::Result<void, std::string>;

class ToastSchedule {
public:
    virtual ~ToastSchedule() = default;
    virtual base::Result<std::vector<ScheduledToast>, std::string> list_scheduled() = 0;
    virtual ToastResult add(ScheduledToast toast) = 0;
    // The entry of that tag and id; one that is gone already is no error.
    virtual ToastResult remove(const ScheduledToast& toast) = 0;
    virtual base::Result<std::vector<DeliveredToast>, std::string> delivered() = 0;
    // The delivered entry of that tag and group while it still holds that
    // notification (a newer one shown meanwhile stays).
    virtual ToastResult remove_delivered(std::string_view tag, std::string_view group, std::uint32_t notification) = 0;
    // Makes the changes since the last commit durable; a store that writes
    // nothing when nothing changed.
    virtual ToastResult commit() = 0;
    // Moves the entries due at `now_seconds` to the delivered list and
    // gives them, in schedule order. Each takes over the notification of
    // the delivered entry of its tag and group.
    virtual base::Result<std::vector<DueToast>, std::string> take_due(std::int64_t now_seconds) = 0;
    // Records the server's id for a delivered entry just shown; false when
    // the entry was withdrawn meanwhile.
    virtual bool note_shown(std::string_view tag, std::string_view group, std::uint32_t notification,
                            std::string_view session) = 0;
};

class MemoryToastSchedule : public ToastSchedule {
public:
    base::Result<std::vector<ScheduledToast>, std::string> list_scheduled() override;
    ToastResult add(ScheduledToast toast) override;
    ToastResult remove(const ScheduledToast& toast) override;
    base::Result<std::vector<DeliveredToast>, std::string> delivered() override;
    ToastResult remove_delivered(std::string_view tag, std::string_view group, std::uint32_t notification) override;
    ToastResult commit() override;
    base::Result<std::vector<DueToast>, std::string> take_due(std::int64_t now_seconds) override;
    bool note_shown(std::string_view tag, std::string_view group, std::uint32_t notification,
                    std::string_view session) override;

protected:
    // Called with the lock held when a commit finds changes.
    virtual ToastResult persist(const std::vector<ScheduledToast>&, const std::vector<DeliveredToast>&) {
        return {};
    }
    void load(std::vector<ScheduledToast> scheduled, std::vector<DeliveredToast> delivered);

private:
    mutable std::mutex mutex_;
    std::vector<ScheduledToast> scheduled_;
    std::vector<DeliveredToast> delivered_;
    bool dirty_ = false;
};

// The schedule in `reminder-schedule.json` of the data folder, written
// whole and atomically (0600) on each commit that changed something. A
// missing or unreadable file is an empty schedule.
class FileToastSchedule final : public MemoryToastSchedule {
public:
    static constexpr std::string_view kFileName = "reminder-schedule.json";
    explicit FileToastSchedule(std::filesystem::path data_folder, base::Logger log = {});

    static std::string encode(const std::vector<ScheduledToast>& scheduled,
                              const std::vector<DeliveredToast>& delivered);

protected:
    ToastResult persist(const std::vector<ScheduledToast>& scheduled,
                        const std::vector<DeliveredToast>& delivered) override;

private:
    std::filesystem::path path_;
};

// The notice a due entry is shown as: a click opens its launch link; a
// reminder or an alarm offers the snooze choices when `snooze` gives their
// labels; one queued without a pop-up (quiet hours, focus) goes to the
// notification list at low urgency and without a sound; an alarm is urgent.
platform::Notice notice_of(const ScheduledToast& toast, const SnoozeLabels* snooze, std::uint32_t replaces);

struct NoticeDelivery {
    const SnoozeLabels* snooze = nullptr;
    // Told of each notice shown, with the server's id for it.
    std::function<void(std::uint32_t id, const ScheduledToast&)> shown;
};

// Shows every entry due at `now_seconds` as `notice_of` makes it, then
// commits. How many were shown; a failing display is logged and the entry
// still counts as delivered, so it does not ring again and again.
std::size_t deliver_due_toasts(ToastSchedule& schedule, platform::Notifier& notifier, std::int64_t now_seconds,
                               const base::Logger& log, const NoticeDelivery& how = {});

// Takes each delivered entry `chosen` picks back from the desktop (without
// a notifier, or for one never shown or shown in an earlier session of the
// desktop, only the record goes), then commits.
// The first notification no server could be asked about ends it with that
// failure; its entry and those not reached stay for a later try.
ToastResult withdraw_delivered(ToastSchedule& schedule, platform::Notifier* notifier,
                               const std::function<bool(const DeliveredToast&)>& chosen);

}  // namespace orvane::shell
