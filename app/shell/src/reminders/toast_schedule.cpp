/*
 * Keeps two lists, toasts still to come and toasts already delivered, under one mutex, and stores
 * them as one JSON file. Edits change memory and set a dirty flag; nothing reaches the file until
 * commit calls persist, so a caller that edits must commit. A due toast moves from the first list
 * to the second in take_due, is shown by deliver_due_toasts, and gets its real notification id
 * through note_shown. withdraw_delivered takes toasts back, closing their notices on the desktop
 * before dropping their rows.
 */
#include "orvane/shell/reminders/toast_schedule.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "orvane/base/files.hpp"

namespace orvane::shell {

base::Result<std::vector<ScheduledToast>, std::string> MemoryToastSchedule::list_scheduled() {
    std::lock_guard lock(mutex_);
    return scheduled_;
}

ToastResult MemoryToastSchedule::add(ScheduledToast toast) {
    std::lock_guard lock(mutex_);
    // A new entry replaces one of the same tag and id.
    std::erase_if(scheduled_, [&](const ScheduledToast& t) { return t.tag == toast.tag && t.id == toast.id; });
    scheduled_.push_back(std::move(toast));
    dirty_ = true;
    return {};
}

ToastResult MemoryToastSchedule::remove(const ScheduledToast& toast) {
    std::lock_guard lock(mutex_);
    auto n = std::erase_if(scheduled_, [&](const ScheduledToast& t) { return t.tag == toast.tag && t.id == toast.id; });
    if (n) dirty_ = true;
    return {};
}

base::Result<std::vector<DeliveredToast>, std::string> MemoryToastSchedule::delivered() {
    std::lock_guard lock(mutex_);
    return delivered_;
}

ToastResult MemoryToastSchedule::remove_delivered(std::string_view tag, std::string_view group,
                                                  std::uint32_t notification) {
    std::lock_guard lock(mutex_);
    // The id must match as well as tag and group. If a caller's copy of the list says 7 and
    // note_shown has since stored 9, nothing is erased: the newer notice keeps its row and the
    // call still succeeds.
    auto n = std::erase_if(delivered_, [&](const DeliveredToast& d) {
        return d.tag == tag && d.group == group && d.notification == notification;
    });
    if (n) dirty_ = true;
    return {};
}

ToastResult MemoryToastSchedule::commit() {
    std::lock_guard lock(mutex_);
    if (!dirty_) return {};
    auto done = persist(scheduled_, delivered_);
    // Cleared only after a successful write, so a failed one is tried again at the next commit.
    // The lock is held throughout, so no edit can fall between the write and this line and be
    // lost.
    if (done) dirty_ = false;
    return done;
}

base::Result<std::vector<DueToast>, std::string> MemoryToastSchedule::take_due(std::int64_t now_seconds) {
    std::lock_guard lock(mutex_);
    std::vector<DueToast> due;
    std::vector<ScheduledToast> rest;
    for (auto& t : scheduled_) {
        // With now at 100, entries at 90 and 100 are due and one at 101 stays. Both lists keep the
        // schedule's order.
        if (t.at_seconds <= now_seconds) due.push_back({std::move(t)});
        else rest.push_back(std::move(t));
    }
    scheduled_ = std::move(rest);
    for (auto& d : due) {
        // A tagged entry replaces the delivered one of the same tag and group.
        auto same = [&](const DeliveredToast& x) { return x.tag == d.toast.tag && x.group == d.toast.group; };
        // The new row inherits the old id and session, and the caller gets them too, to replace
        // the notice on screen. Two due toasts with the same tag and group leave one row, since
        // the second finds the row the first has just added.
        if (auto old = std::find_if(delivered_.begin(), delivered_.end(), same); old != delivered_.end()) {
            d.replaces = old->notification;
            d.session = std::move(old->session);
            delivered_.erase(old);
        }
        // The row goes in before the notice is shown. That lets a withdrawal in between remove it,
        // which note_shown then reports as false.
        delivered_.push_back({d.toast.tag, d.toast.group, d.replaces, d.session});
    }
    if (!due.empty()) dirty_ = true;
    return due;
}

bool MemoryToastSchedule::note_shown(std::string_view tag, std::string_view group, std::uint32_t notification,
                                     std::string_view session) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(delivered_.begin(), delivered_.end(),
                           [&](const DeliveredToast& d) { return d.tag == tag && d.group == group; });
    if (it == delivered_.end()) return false;
    if (it->notification != notification || it->session != session) {
        it->notification = notification;
        it->session = std::string(session);
        dirty_ = true;
    }
    return true;
}

void MemoryToastSchedule::load(std::vector<ScheduledToast> scheduled, std::vector<DeliveredToast> delivered) {
    std::lock_guard lock(mutex_);
    scheduled_ = std::move(scheduled);
    delivered_ = std::move(delivered);
    // Loaded lists count as already stored, so a commit right after writes nothing.
    dirty_ = false;
}

namespace {

using nlohmann::json;

// Texts may hold bytes that are not UTF-8 (a task title is the user's);
// they are stored with U+FFFD in their place rather than failing the write.
std::string dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

std::optional<ToastKind> kind_of(std::int64_t v) {
    // Checked before the cast, as the number comes from a file: 2 passes, while 3 or -1 gives
    // nullopt and the constructor skips that one entry, keeping the rest.
    if (v < 0 || v > 2) return std::nullopt;
    return ToastKind(v);
}

}  // namespace

// The constructor reads the entries' keys back by name, and a missing one other than notification
// or session throws. Renaming a key here alone would make it drop the whole stored schedule.
std::string FileToastSchedule::encode(const std::vector<ScheduledToast>& scheduled,
                                      const std::vector<DeliveredToast>& delivered) {
    json s = json::array();
    for (const auto& t : scheduled)
        s.push_back({{"tag", t.tag}, {"id", t.id}, {"group", t.group}, {"at", t.at_seconds},
                     {"suppress_popup", t.suppress_popup}, {"kind", int(t.kind)}, {"title", t.title},
                     {"body", t.body}, {"launch", t.launch}, {"silent", t.silent}});
    json d = json::array();
    for (const auto& t : delivered)
        d.push_back({{"tag", t.tag}, {"group", t.group}, {"notification", t.notification}, {"session", t.session}});
    return dump(json{{"version", 1}, {"scheduled", s}, {"delivered", d}});
}

FileToastSchedule::FileToastSchedule(std::filesystem::path data_folder, base::Logger log)
    : path_(std::move(data_folder) / std::string(kFileName)) {
    auto text = base::read_file(path_, 64u << 20);
    if (!text) {
        if (text.error().kind != base::Error::Kind::not_found)
            log.warn("the reminder schedule could not be read; starting empty", {{"error", text.error().message}});
        return;
    }
    // Filled apart from the members and handed to load only once everything has parsed, so an
    // exception halfway leaves an empty schedule, not part of one.
    std::vector<ScheduledToast> scheduled;
    std::vector<DeliveredToast> delivered;
    try {
        auto j = json::parse(*text);
        for (const auto& e : j.at("scheduled")) {
            auto kind = kind_of(e.at("kind").get<std::int64_t>());
            if (!kind) continue;
            scheduled.push_back({e.at("tag").get<std::string>(), e.at("id").get<std::string>(),
                                 e.at("group").get<std::string>(), e.at("at").get<std::int64_t>(),
                                 e.at("suppress_popup").get<bool>(), *kind, e.at("title").get<std::string>(),
                                 e.at("body").get<std::string>(), e.at("launch").get<std::string>(),
                                 e.at("silent").get<bool>()});
        }
        // Files from before ids were kept have none.
        for (const auto& e : j.at("delivered"))
            delivered.push_back({e.at("tag").get<std::string>(), e.at("group").get<std::string>(),
                                 e.value("notification", std::uint32_t(0)), e.value("session", std::string())});
    } catch (const json::exception&) {
        // The next pass rebuilds the schedule from the tasks.
        log.warn("the reminder schedule is damaged; starting empty");
        return;
    }
    load(std::move(scheduled), std::move(delivered));
}

ToastResult FileToastSchedule::persist(const std::vector<ScheduledToast>& scheduled,
                                       const std::vector<DeliveredToast>& delivered) {
    auto written = base::write_file_atomically(path_, encode(scheduled, delivered));
    if (!written) return std::unexpected(written.error().message);
    return {};
}

platform::Notice notice_of(const ScheduledToast& toast, const SnoozeLabels* snooze, std::uint32_t replaces) {
    platform::Notice n{.title = toast.title, .body = toast.body, .replaces = replaces};
    // Suppressing the popup wins over the kind: an alarm with suppress_popup set becomes low and
    // silent, not critical. Other kinds without it keep the notice's default urgency.
    if (toast.suppress_popup) n.urgency = platform::Notice::Urgency::low;
    else if (toast.kind == ToastKind::alarm) n.urgency = platform::Notice::Urgency::critical;
    n.silent = toast.silent || toast.suppress_popup;
    if (!toast.launch.empty()) n.actions.emplace_back("default", "");
    // Labels pair with kSnoozeMinutes by position, so both need the same order. A null snooze or a
    // check-in gets no snooze buttons.
    if (snooze && toast.kind != ToastKind::check_in)
        for (std::size_t i = 0; i < kSnoozeMinutes.size(); ++i)
            n.actions.emplace_back(snooze_action_key(kSnoozeMinutes[i]), (*snooze)[i]);
    return n;
}

std::size_t deliver_due_toasts(ToastSchedule& schedule, platform::Notifier& notifier, std::int64_t now_seconds,
                               const base::Logger& log, const NoticeDelivery& how) {
    auto due = schedule.take_due(now_seconds);
    if (!due) {
        log.warn("could not read the reminder schedule", {{"error", due.error()}});
        return 0;
    }
    std::size_t shown = 0;
    const auto session = due->empty() ? std::nullopt : notifier.desktop_session();
    for (const auto& [t, earlier, earlier_session] : *due) {
        // An id of another session is no longer ours to replace.
        const bool ours = session && earlier_session == *session;
        auto id = notifier.show_notice(notice_of(t, how.snooze, ours ? earlier : 0));
        if (!id) {
            log.warn("could not show a notification", {{"kind", std::string(toast_kind_name(t.kind))}, {"error", id.error()}});
            // The other due toasts still get their turn. This one has already left the schedule
            // and is not put back.
            continue;
        }
        ++shown;
        // An id of 0 is neither passed on nor recorded. The callback runs before note_shown, so it
        // also hears of a notice that is closed just below.
        if (*id && how.shown) how.shown(*id, t);
        // Withdrawn while it was being shown: it goes at once.
        if (*id && !schedule.note_shown(t.tag, t.group, *id, session.value_or(std::string())))
            if (auto failed = notifier.close(*id))
                log.warn("could not take back a notification", {{"error", *failed}});
    }
    // Runs even when nothing was due, which gives a write that failed earlier another try. A
    // failure here is logged and leaves the count as it is.
    if (auto done = schedule.commit(); !done)
        log.warn("could not write the reminder schedule", {{"error", done.error()}});
    return shown;
}

// Walks a copy of the delivered list, so rows can be removed on the way. It stops at the first
// failure: rows already handled stay removed, and one whose notice could not be closed stays
// listed for a later call. With a null notifier, rows are dropped without closing anything.
ToastResult withdraw_delivered(ToastSchedule& schedule, platform::Notifier* notifier,
                               const std::function<bool(const DeliveredToast&)>& chosen) {
    auto delivered = schedule.delivered();
    if (!delivered) return std::unexpected(delivered.error());
    ToastResult result;
    const auto session = notifier ? notifier->desktop_session() : std::nullopt;
    for (const auto& d : *delivered) {
        if (!chosen(d)) continue;
        if (d.notification && notifier) {
            if (!session) {
                result = std::unexpected(std::string("the desktop's session bus cannot be reached"));
                break;
            }
            // One shown in an earlier session went with it.
            if (d.session == *session)
                if (auto failed = notifier->close(d.notification)) {
                    result = std::unexpected(std::move(*failed));
                    break;
                }
        }
        if (auto r = schedule.remove_delivered(d.tag, d.group, d.notification); !r) {
            result = r;
            break;
        }
    }
    // What was taken back stays taken back.
    if (auto done = schedule.commit(); !done && result) result = done;
    return result;
}

}  // namespace orvane::shell
